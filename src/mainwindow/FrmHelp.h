#pragma once
// FrmHelp: the RTF help file "ZOL帮助.RTF" of the program folder in an editable rich
// box (nothing typed is kept), with two web links. It offers no close button of its
// own: the window manager's close and Esc close it.
#include <QDialog>

namespace vx {

namespace ui { class RichTextBox; }

class FrmHelp : public QDialog {
    Q_OBJECT
public:
    explicit FrmHelp(QWidget* parent = nullptr);

    // The notice shown when the help file is missing or unreadable.
    static QString missingFileNotice();

private:
    ui::RichTextBox* m_box = nullptr;
};

} // namespace vx
