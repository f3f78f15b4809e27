#pragma once
// FrmDaoRuChu ("智能导入或导出试题"): imports questions from a plain-text file into the
// current paper, or exports questions of the current paper to a TXT or RTF file. The
// window holds the mode, the file name, the options of either mode and, in its controls,
// the record buffer: the question the last import or export handled. It needs the
// current paper loaded (DangQianShiJuan, MyUserInfo.试卷号) when it opens. It has no
// control that closes it: Esc and the window manager's close button do, changing nothing.
#include "transfer/ShiTiRecord.h"

#include <QDialog>
#include <array>
#include <functional>

class QCheckBox;
class QComboBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QRadioButton;

namespace vx {

namespace ui { class RichTextBox; }

class FrmDaoRuChu : public QDialog {
    Q_OBJECT
public:
    explicit FrmDaoRuChu(QWidget* parent = nullptr);

    // The file dialog: (title, filter, save) -> the chosen name, "" when cancelled.
    // QFileDialog by default; tests put their own.
    using FileDialog = std::function<QString(const QString& title, const QString& filter, bool save)>;
    void setFileDialog(FileDialog dialog) { m_fileDialog = std::move(dialog); }

    bool importMode() const;

protected:
    void keyPressEvent(QKeyEvent* e) override;

private:
    // Construction (FrmDaoRuChu.cpp).
    void buildModeRow();
    void buildOptionRows();
    void buildSelectors();
    void buildRichBoxes();
    void buildBufferFields();
    void connectHandlers();
    void Form_Load();

    // Modes, file, lookup codes and the buffer's display (FrmDaoRuChuModes.cpp).
    void switchMode(bool import);
    void ComWenJian_Click();
    void TxtWenJian_Change();
    void ComboDrop_Click(int index);
    void setCodeByName(int index, const QString& name);
    void LoadDropLists();
    void ShowDropNames();
    void ResetShiTiFields();
    void showBufferFields();
    void showBuffer();
    void showPaper(const QString& countSuffix);

    // The execute and help buttons (FrmDaoRuChuRun.cpp).
    void dcBut执行_Click();
    void dcBut帮助_Click();
    void runImport(const QString& fileName, const QString& extension);
    void runExport(const QString& fileName, const QString& paperId);

    bool m_import = true;
    ShiTiRecord m_buffer;
    FileDialog m_fileDialog;

    QRadioButton* m_optionDaoRu = nullptr;
    QRadioButton* m_optionDaoChu = nullptr;
    QPushButton* m_comWenJian = nullptr;
    QLineEdit* m_txtWenJian = nullptr;
    QPushButton* m_comShiJuan = nullptr;
    QLineEdit* m_txtShiJuan = nullptr;
    QLabel* m_labShiJuan = nullptr;
    QCheckBox* m_checkKongHang = nullptr;
    QCheckBox* m_checkBianHao = nullptr;
    QCheckBox* m_checkJieDa = nullptr;
    QCheckBox* m_checkGeShi = nullptr;
    QCheckBox* m_checkHanZi = nullptr;
    QCheckBox* m_checkKongGe = nullptr;
    QLabel* m_labelYou1 = nullptr;
    QComboBox* m_combo题数 = nullptr;
    QLabel* m_labelYou2 = nullptr;
    QComboBox* m_combo比例 = nullptr;
    // Index 0 to 4 for the design's items 1 to 5 (位置, 阶段, 类别, 题型, 辅助).
    std::array<QLabel*, 5> m_lblLabels{};
    std::array<QComboBox*, 5> m_comboDrop{};
    std::array<QLineEdit*, 5> m_textDrop{};
    std::array<QLineEdit*, 5> m_txtFields{};
    // RtxtBox1 to RtxtBox8.
    std::array<ui::RichTextBox*, 8> m_rtxtBox{};
    std::array<QLabel*, 5> m_labOption{};
    QLabel* m_labJieDa = nullptr;
    QLabel* m_labDaAn = nullptr;
    QLineEdit* m_txtDaAn = nullptr;
    QLineEdit* m_textNeiRong = nullptr;
    QLineEdit* m_txtUser = nullptr;
    QLineEdit* m_txtFaBiaoID = nullptr;
    QLineEdit* m_txtBiaoQing = nullptr;
    QLineEdit* m_txtXinYu = nullptr;
    QLineEdit* m_txtFaBiaoRi = nullptr;
    QLineEdit* m_txtXiuGaiRi = nullptr;
    QLineEdit* m_txtMiaoShu = nullptr;
    QLineEdit* m_txtShunXu = nullptr;
    QLineEdit* m_txtDeFenShu = nullptr;
    QLineEdit* m_txtXuNiJin = nullptr;
    QLineEdit* m_txtXiuGaiShu = nullptr;
    QLineEdit* m_txtDaTiShu = nullptr;
    QLineEdit* m_txtDaDuiShu = nullptr;
    QLineEdit* m_txtShangChuShu = nullptr;
    QLineEdit* m_txtXiaZaiShu = nullptr;
    QPushButton* m_dcBut帮助 = nullptr;
    QPushButton* m_dcBut执行 = nullptr;
};

} // namespace vx
