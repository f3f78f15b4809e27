#pragma once
// FrmGeShi: the RTF title format tool of the maker accounts. It shows a format string
// rendered (RtxtBox1) and raw (TextBox1), converts between the two, formats the
// rendered text, lists the raw text's character codes, and writes the raw text to the
// settings row behind the write password. It has no close button of its own: Esc and
// the window manager's close leave it, asking and saving nothing.
#include <QDialog>

#include <functional>
#include <optional>

class QCheckBox;
class QLabel;
class QPlainTextEdit;
class QPushButton;

namespace vx {

class ClickLabel;
namespace ui {
class RichTextBox;
}

class FrmGeShi : public QDialog {
    Q_OBJECT
public:
    explicit FrmGeShi(QWidget* parent = nullptr);

    // Asks for the write password: the typed text, or no value when cancelled.
    using PasswordAsker = std::function<std::optional<QString>()>;
    void setPasswordAsker(PasswordAsker asker) { m_askPassword = std::move(asker); }

    // The text box's text with its line breaks as CR LF, and its replacement.
    QString textBoxText() const;
    void setTextBoxText(const QString& text);

private:
    void buildControls();
    void onReadFormat();
    void onWriteFormat();
    void onCodes();
    void onDefaults();

    ui::RichTextBox* m_rtxtBox1 = nullptr;
    QPlainTextEdit* m_textBox1 = nullptr;
    QLabel* m_label02 = nullptr;
    QLabel* m_label04 = nullptr;
    QCheckBox* m_checkKongJian = nullptr;
    ClickLabel* m_labelTiShi = nullptr;
    PasswordAsker m_askPassword;
};

} // namespace vx
