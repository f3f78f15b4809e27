#pragma once
// The layout block: where every control of a question screen goes, in twips, with
// its visibility. One of the layout operations (MekSetWeiZhi.h) fills the global
// block `vx::BuJu` for a question type; the screen then copies it onto its controls.
// Coordinates are those of the control's container: the window's client area, except
// Box7 and Tu2, which lie inside the explanation frame FrameDaAn of the study screen.
#include <QtGlobal>

#include <array>

namespace vx {

struct BuJuBlock {
    // Feedback animation GifOkErr (study screen only).
    qint32 OkErrTop = 0, OkErrLeft = 0, OkErrWidth = 0, OkErrHeight = 0;
    // Question text RichTextBox1.
    qint32 WenTiTop = 0, WenTiLeft = 0, WenTiWidth = 0, WenTiHeight = 0;
    bool WenTiVisible = false;
    // Option texts A to E, RichTextBox2 .. RichTextBox6.
    qint32 XuanATop = 0, XuanALeft = 0, XuanAWidth = 0, XuanAHeight = 0;
    bool XuanAVisible = false;
    qint32 XuanBTop = 0, XuanBLeft = 0, XuanBWidth = 0, XuanBHeight = 0;
    bool XuanBVisible = false;
    qint32 XuanCTop = 0, XuanCLeft = 0, XuanCWidth = 0, XuanCHeight = 0;
    bool XuanCVisible = false;
    qint32 XuanDTop = 0, XuanDLeft = 0, XuanDWidth = 0, XuanDHeight = 0;
    bool XuanDVisible = false;
    qint32 XuanETop = 0, XuanELeft = 0, XuanEWidth = 0, XuanEHeight = 0;
    bool XuanEVisible = false;
    // Explanation text RichTextBox7 (inside FrameDaAn).
    qint32 Box7Top = 0, Box7Left = 0, Box7Width = 0, Box7Height = 0;
    bool Box7Visible = false;
    // Question picture viewer MekPicGif1; Tu1FuJia is its enlarged placement.
    qint32 Tu1Top = 0, Tu1Left = 0, Tu1Width = 0, Tu1Height = 0;
    bool Tu1Visible = false;
    // The four-value groups and XinXiLan are indexed from 1 (index 0 is unused):
    // [1] Top, [2] Left, [3] Width, [4] Height.
    std::array<qint32, 5> Tu1FuJia{};
    // Explanation picture viewer MekPicGif2 (inside FrameDaAn).
    qint32 Tu2Top = 0, Tu2Left = 0, Tu2Width = 0, Tu2Height = 0;
    bool Tu2Visible = false;
    std::array<qint32, 5> Tu2FuJia{};
    // Explanation frame FrameDaAn and answer-entry frame FrameHuiDa.
    std::array<qint32, 5> DaAnKuang{};
    std::array<qint32, 5> HuiDaKuang{};
    // Mark-as-difficult button dcButNum.
    qint32 BiaoJiTop = 0, BiaoJiLeft = 0, BiaoJiWidth = 0, BiaoJiHeight = 0;
    bool BiaoJiVisible = false;
    // Option letter labels LabA .. LabE.
    qint32 LabATop = 0, LabALeft = 0, LabAWidth = 0, LabAHeight = 0;
    bool LabAVisible = false;
    qint32 LabBTop = 0, LabBLeft = 0, LabBWidth = 0, LabBHeight = 0;
    bool LabBVisible = false;
    qint32 LabCTop = 0, LabCLeft = 0, LabCWidth = 0, LabCHeight = 0;
    bool LabCVisible = false;
    qint32 LabDTop = 0, LabDLeft = 0, LabDWidth = 0, LabDHeight = 0;
    bool LabDVisible = false;
    qint32 LabETop = 0, LabELeft = 0, LabEWidth = 0, LabEHeight = 0;
    bool LabEVisible = false;
    // Answer tick marks LabAok .. LabEok (no visibility: shown after an answer).
    qint32 LabAokTop = 0, LabAokLeft = 0, LabAokWidth = 0, LabAokHeight = 0;
    qint32 LabBokTop = 0, LabBokLeft = 0, LabBokWidth = 0, LabBokHeight = 0;
    qint32 LabCokTop = 0, LabCokLeft = 0, LabCokWidth = 0, LabCokHeight = 0;
    qint32 LabDokTop = 0, LabDokLeft = 0, LabDokWidth = 0, LabDokHeight = 0;
    qint32 LabEokTop = 0, LabEokLeft = 0, LabEokWidth = 0, LabEokHeight = 0;
    // Header labels, the rules LineA and LineB and the navigation row of the study
    // screen, indexes 1 to 29:
    //  1 Top of lblLabels(12), LabelXieGang, lblLabels(13); 2..4 their Lefts
    //  5 Top of LabelBenTi, lblLabels(14), LabelFenShu;     6..8 their Lefts
    //  9, 10 Top, Left of lblLabels(5);  11, 12 Top, Left of lblLabels(6)
    //  13..16 LineA X1, X2, Y1, Y2;      17..20 LineB X1, X2, Y1, Y2
    //  21 Top of cmdFirst, cmdPrevious, cmdNext, cmdLast; 22..25 their Lefts
    //  26, 27 Top, Left of TextJiLu;     28, 29 Top, Left of LabJiLu
    std::array<qint32, 30> XinXiLan{};

    bool operator==(const BuJuBlock& o) const;
    bool operator!=(const BuJuBlock& o) const { return !(*this == o); }
};

// Calls f(name, field) for every field of the block in its order, with the field
// names as the layout table's columns carry them ("WenTiTop", "Tu1FuJia3",
// "XinXiLan21"). f receives qint32& or bool& (const when the block is const).
template <class Block, class F>
void forEachBuJuField(Block& b, F&& f)
{
#define VX_BUJU_RECT(g)                                                                                  \
    f(#g "Top", b.g##Top);                                                                              \
    f(#g "Left", b.g##Left);                                                                            \
    f(#g "Width", b.g##Width);                                                                          \
    f(#g "Height", b.g##Height);
#define VX_BUJU_SHOWN(g)                                                                                 \
    VX_BUJU_RECT(g)                                                                                      \
    f(#g "Visible", b.g##Visible);
#define VX_BUJU_FOUR(g)                                                                                  \
    f(#g "1", b.g[1]);                                                                                   \
    f(#g "2", b.g[2]);                                                                                   \
    f(#g "3", b.g[3]);                                                                                   \
    f(#g "4", b.g[4]);
    VX_BUJU_RECT(OkErr)
    VX_BUJU_SHOWN(WenTi)
    VX_BUJU_SHOWN(XuanA) VX_BUJU_SHOWN(XuanB) VX_BUJU_SHOWN(XuanC) VX_BUJU_SHOWN(XuanD) VX_BUJU_SHOWN(XuanE)
    VX_BUJU_SHOWN(Box7)
    VX_BUJU_SHOWN(Tu1)
    VX_BUJU_FOUR(Tu1FuJia)
    VX_BUJU_SHOWN(Tu2)
    VX_BUJU_FOUR(Tu2FuJia)
    VX_BUJU_FOUR(DaAnKuang)
    VX_BUJU_FOUR(HuiDaKuang)
    VX_BUJU_SHOWN(BiaoJi)
    VX_BUJU_SHOWN(LabA) VX_BUJU_SHOWN(LabB) VX_BUJU_SHOWN(LabC) VX_BUJU_SHOWN(LabD) VX_BUJU_SHOWN(LabE)
    VX_BUJU_RECT(LabAok) VX_BUJU_RECT(LabBok) VX_BUJU_RECT(LabCok) VX_BUJU_RECT(LabDok) VX_BUJU_RECT(LabEok)
#undef VX_BUJU_RECT
#undef VX_BUJU_SHOWN
#undef VX_BUJU_FOUR
    static const char* const kXinXiLan[30] = {
        "",           "XinXiLan1",  "XinXiLan2",  "XinXiLan3",  "XinXiLan4",  "XinXiLan5",
        "XinXiLan6",  "XinXiLan7",  "XinXiLan8",  "XinXiLan9",  "XinXiLan10", "XinXiLan11",
        "XinXiLan12", "XinXiLan13", "XinXiLan14", "XinXiLan15", "XinXiLan16", "XinXiLan17",
        "XinXiLan18", "XinXiLan19", "XinXiLan20", "XinXiLan21", "XinXiLan22", "XinXiLan23",
        "XinXiLan24", "XinXiLan25", "XinXiLan26", "XinXiLan27", "XinXiLan28", "XinXiLan29"};
    for (int i = 1; i <= 29; ++i)
        f(kXinXiLan[i], b.XinXiLan[i]);
}

} // namespace vx
