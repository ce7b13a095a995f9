/*
 * Builds menu buttons whose own text stays empty while a child label draws the caption as rich
 * text, so that it can wrap inside the coloured face. faceOnly makes the button with its access
 * key, accessible name and an empty vertical layout; captionLabel then adds the label, and
 * backButton puts a picture in between. As the button has no text, a caption changed later must be
 * changed in the label, the shortcut and the accessible name alike.
 */
#include "evaluation/workflow/MenuButtons.h"

#include "common/Widgets.h"
#include "platform/ui/Accessible.h"
#include "platform/ui/Geometry.h"

#include <QFontMetrics>
#include <QKeySequence>
#include <QLabel>
#include <QPushButton>
#include <QRegularExpression>
#include <QStyle>
#include <QVBoxLayout>

namespace evaluation {

namespace {

// One line of the caption as rich text: the access key's letter underlined,
// "&&" a literal '&'.
QString lineHtml(const QString& line)
{
    QString html;
    for (qsizetype i = 0; i < line.size(); ++i) {
        const QChar c = line.at(i);
        // "(&S)" becomes "(<u>S</u>)". A '&' at the very end has no letter to mark and falls to
        // the else branch, which shows it as a plain ampersand.
        if (c == u'&' && i + 1 < line.size()) {
            const QChar next = line.at(++i);
            html += next == u'&' ? QStringLiteral("&amp;")
                                 : QStringLiteral("<u>") + QString(next).toHtmlEscaped() + QStringLiteral("</u>");
        } else {
            html += QString(c).toHtmlEscaped();
        }
    }
    return html;
}

// The caption as rich text for a face `width` pixels wide: a caption that
// does not fit on one line breaks at its blanks first ("  評価ランク別  割合(&W)"
// shows its two words on two lines); a part still too wide wraps by itself.
QString captionHtml(const QString& caption, const QFontMetrics& metrics, int width)
{
    static const QRegularExpression blanks(QStringLiteral("[ \u3000]+"));
    const QString trimmed = caption.trimmed();
    // The width is measured on the caption without its access key mark, as the '&' is not drawn.
    if (metrics.horizontalAdvance(ui::accessibleCaption(trimmed)) <= width)
        return lineHtml(trimmed);
    QStringList lines;
    for (const QString& part : trimmed.split(blanks, Qt::SkipEmptyParts))
        lines << lineHtml(part);
    return lines.join(QStringLiteral("<br>"));
}

// The caption is drawn by a wrapping label inside the face; the button keeps
// its access key and accessible name.
QPushButton* faceOnly(QWidget* parent, const QString& caption, const QColor& face, double left, double top,
                      double width, double height)
{
    QPushButton* button = colouredButton(parent, QString(), face, left, top, width, height);
    button->setAccessibleName(ui::accessibleCaption(caption));
    // The shortcut is set by hand because a QPushButton takes it from its own text, which is empty
    // here.
    button->setShortcut(QKeySequence::mnemonic(caption));
    auto* layout = new QVBoxLayout(button);
    layout->setContentsMargins(2, 2, 2, 2);
    layout->setSpacing(0);
    return button;
}

QLabel* captionLabel(QPushButton* button, const QString& caption, const QColor& face)
{
    auto* label = new QLabel(button);
    QFont font = label->font();
    font.setBold(true);
    label->setFont(font);
    // The layout and the button's size must already be in place, as the room for the text is
    // worked out from both: the face's width less 2 + 2 pixels.
    const int margins = button->layout()->contentsMargins().left() + button->layout()->contentsMargins().right();
    // The metrics are those of the bold font set above; measured in the regular one, a caption
    // could seem to fit and then wrap at another place than its blanks.
    label->setText(captionHtml(caption, QFontMetrics(font), button->width() - margins));
    label->setTextFormat(Qt::RichText);
    label->setWordWrap(true);
    label->setAlignment(Qt::AlignCenter);
    // Clicks on the caption must reach the button beneath the label.
    label->setAttribute(Qt::WA_TransparentForMouseEvents);
    // Lightness is the mean of the largest and smallest colour component: kRedFace gives (255 + 0)
    // / 2 = 127 and white text, kLavenderFace (255 + 192) / 2 = 223 and black text.
    const bool darkFace = face.lightness() < 140;
    // Disabling the button disables its child label too, which then turns grey.
    label->setStyleSheet(QStringLiteral("QLabel { color: %1; } QLabel:disabled { color: #808080; }")
                             .arg(darkFace ? QStringLiteral("white") : QStringLiteral("black")));
    button->layout()->addWidget(label);
    return label;
}

} // namespace

QPushButton* faceButton(QWidget* parent, const QString& caption, const QColor& face, double left, double top,
                        double width, double height)
{
    QPushButton* button = faceOnly(parent, caption, face, left, top, width, height);
    captionLabel(button, caption, face);
    return button;
}

QPushButton* backButton(QWidget* parent, const QString& caption, double left, double top, double width,
                        double height)
{
    QPushButton* button = faceOnly(parent, caption, kRedFace, left, top, width, height);
    auto* picture = new QLabel(button);
    picture->setPixmap(button->style()->standardIcon(QStyle::SP_ArrowBack).pixmap(16, 16));
    picture->setAlignment(Qt::AlignCenter);
    picture->setAttribute(Qt::WA_TransparentForMouseEvents);
    button->layout()->addWidget(picture);
    // The layout stacks in the order of adding, so the caption comes after the picture to stand
    // below it.
    captionLabel(button, caption, kRedFace);
    return button;
}

QPushButton* menuHelpButton(QWidget* parent, double left, double top)
{
    QPushButton* button = helpPictureButton(parent);
    ui::setGeometryTwips(button, left, top, 675, 675);
    return button;
}

void arrowLabel(QWidget* parent, double left, double top)
{
    auto* arrow = new QLabel(QStringLiteral("→"), parent);
    QFont font = arrow->font();
    font.setPointSize(16);
    font.setBold(true);
    arrow->setFont(font);
    arrow->setAccessibleName(QStringLiteral("→"));
    ui::setGeometryTwips(arrow, left, top, 360, 360);
}

} // namespace evaluation
