#pragma once
// The rich box of the question windows: a QTextEdit holding RTF, with the selection
// operations the windows and the editor's palette use. Positions are character
// positions in the document (a paragraph break counts one); lengths measured against
// MaxLength are those of text() (a paragraph break counts two, CR LF).
#include <QTextEdit>
#include <optional>

namespace vx::ui {

class RichTextBox : public QTextEdit {
    Q_OBJECT
public:
    explicit RichTextBox(QWidget* parent = nullptr);

    // Whole content. A string that is not RTF is shown as plain text; an empty box
    // gives a header-only document. Text set whole is never cut by maxLength().
    QString textRtf() const;
    void setTextRtf(const QString& rtf);
    // Loads a whole RTF file (the help file). False, with the box unchanged, when the
    // file is missing or cannot be read; a file that is not RTF shows as plain text.
    bool loadFile(const QString& path);
    // Paragraphs joined by CR LF; "" for an empty box. Setting uses the box's font.
    QString text() const;
    void setText(const QString& text);

    // 0 = no limit. Applies to typing, pasting and setSelText().
    int maxLength() const { return m_maxLength; }
    void setMaxLength(int chars) { m_maxLength = chars < 0 ? 0 : chars; }

    // Locked: no typing or pasting; the code's changes still apply.
    bool locked() const { return isReadOnly(); }
    void setLocked(bool on);

    // Values beyond the text's end mean the end.
    int selStart() const;
    void setSelStart(int pos);      // also drops the selection, caret at pos
    int selLength() const;
    void setSelLength(int length);  // from selStart()
    QString selText() const;
    // Replaces the selection (or inserts at the caret) and leaves the caret after the
    // new text; cut to what maxLength() leaves room for.
    void setSelText(const QString& text);

    // Selection properties: no value when the selection spans different values.
    // Setting applies to the whole selection, or with nothing selected to what is
    // typed next at the caret.
    std::optional<QString> selFontName() const;
    void setSelFontName(const QString& name);
    std::optional<double> selFontSize() const;          // points
    void setSelFontSize(double points);
    std::optional<int> selCharOffset() const;            // twips, positive raises
    void setSelCharOffset(int twips);
    std::optional<bool> selBold() const;
    void setSelBold(bool on);
    std::optional<bool> selItalic() const;
    void setSelItalic(bool on);
    std::optional<bool> selUnderline() const;
    void setSelUnderline(bool on);
    std::optional<quint32> selColor() const;             // BGR (&H00BBGGRR&), red = 255
    void setSelColor(quint32 bgr);

    // The whole-box font: the default for new text, and (through the setters below)
    // the font of all text already in the box.
    QFont boxFont() const;
    void setBoxFont(const QFont& font);                   // default only
    void setBoxFontName(const QString& name);
    void setBoxFontSize(double points);
    void setBoxBold(bool on);
    void setBoxItalic(bool on);
    void setBoxUnderline(bool on);

protected:
    void keyPressEvent(QKeyEvent* e) override;
    void inputMethodEvent(QInputMethodEvent* e) override;
    // Copies carry RTF ("text/rtf") besides plain text, so that offsets and font names
    // survive copy and paste between boxes and with other programs.
    QMimeData* createMimeDataFromSelection() const override;
    bool canInsertFromMimeData(const QMimeData* source) const override;
    void insertFromMimeData(const QMimeData* source) override;

private:
    int roomLeft(const QTextCursor& c) const;
    template <typename Fn> void applyToSelection(Fn change);
    template <typename Fn> void applyToAll(Fn change);
    template <typename T, typename Fn> std::optional<T> readSelection(Fn read) const;

    int m_maxLength = 0;
};

} // namespace vx::ui
