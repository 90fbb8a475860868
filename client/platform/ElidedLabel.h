// A one-line label that ends its text with "…" when it is narrower than the text, and then shows
// the whole text as its tooltip.
#pragma once

#include <QLabel>

class ElidedLabel : public QLabel
{
    Q_OBJECT
public:
    explicit ElidedLabel(const QString& text = QString(), QWidget* parent = nullptr);

    // Use these rather than QLabel's setText/text: the label holds what fits.
    void SetFullText(const QString& text);
    const QString& FullText() const { return m_full; }

    // As wide as the whole text; it may be squeezed down to the ellipsis.
    QSize sizeHint() const override;
    QSize minimumSizeHint() const override;

protected:
    void resizeEvent(QResizeEvent* event) override;
    void changeEvent(QEvent* event) override;

private:
    // Frame, margin and indent around the text.
    int Overhead() const;
    void Elide();

    QString m_full;
};
