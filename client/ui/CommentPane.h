// CCommentPane: the comment of the current node, editable.
#pragma once

#include <QWidget>
#include <string>

class QPlainTextEdit;

class CCommentPane : public QWidget
{
    Q_OBJECT
public:
    explicit CCommentPane(QWidget* parent = nullptr);

    // The edit's text (UTF-8), lines ended by LF.
    std::string GetComment() const;
    // Shows text (UTF-8; CR LF, CR-less or stray CR alike). Sent no CommentChange: only the
    // user's typing changes the record. A text longer than kMaxShownCommentBytes shows its
    // first part and an ellipsis, read-only: a paragraph is laid out whole, in a time that grows
    // with its length, and a comment may be one paragraph.
    void SetComment(const std::string& text);
    static constexpr size_t kMaxShownCommentBytes = 64 << 10;

    QPlainTextEdit* Edit() const { return m_edit; }

signals:
    // "Quelto-CommentChange": the user changed the text.
    void CommentChange();

protected:
    void resizeEvent(QResizeEvent* event) override;
    void paintEvent(QPaintEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    QPlainTextEdit* m_edit;
    bool m_setting = false;
};
