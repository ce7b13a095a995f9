#include "formkit/MenuForm.h"

#include "common/Shell.h"
#include "formkit/FormHelp.h"
#include "formkit/Forms.h"
#include "formkit/Widgets.h"
#include "platform/ui/Accessible.h"
#include "platform/ui/Geometry.h"
#include "platform/ui/Style.h"

#include <QLabel>
#include <QRegularExpression>
#include <QStyleOptionButton>
#include <QStylePainter>
#include <QTextLayout>

namespace menu {

namespace {

// The caption without its access-key marks, and for each shown character the
// text it came from ("&A" for the access key, "&&" for a literal '&').
struct MarkedText {
    QString shown;
    QStringList sources;
};

MarkedText marked(const QString& caption)
{
    MarkedText text;
    for (qsizetype i = 0; i < caption.size(); ++i) {
        QString source(caption.at(i));
        if (caption.at(i) == u'&' && i + 1 < caption.size())
            source += caption.at(++i);
        else if (caption.at(i) == u'&')
            continue;
        text.shown += source.back();
        text.sources << source;
    }
    return text;
}

// The lines of a word too wide for the face, wrapped at `width` by the
// Unicode line-break rules, which break Japanese text between any two
// characters.
QStringList wrapAnywhere(const MarkedText& text, const QFont& font, int width)
{
    QTextLayout layout(text.shown, font);
    QTextOption option;
    option.setWrapMode(QTextOption::WrapAtWordBoundaryOrAnywhere);
    layout.setTextOption(option);
    QStringList lines;
    layout.beginLayout();
    for (QTextLine line = layout.createLine(); line.isValid(); line = layout.createLine()) {
        line.setLineWidth(width);
        lines << text.sources.mid(line.textStart(), line.textLength()).join(QString()).trimmed();
    }
    layout.endLayout();
    return lines;
}

enum class Kind { Kanji, Hiragana, Katakana, Open, Close, Other };

Kind kindOf(QChar ch)
{
    const char16_t c = ch.unicode();
    if (c == u'々' || ch.script() == QChar::Script_Han)
        return Kind::Kanji;
    if (ch.script() == QChar::Script_Hiragana)
        return Kind::Hiragana;
    // The prolonged sound mark "ー" is common to both kana.
    if (ch.script() == QChar::Script_Katakana || c == u'ー' || c == u'ｰ')
        return Kind::Katakana;
    // The half-width "(" of an access key "(&B)" stays with its word.
    if (ch.category() == QChar::Punctuation_Open && c != u'(')
        return Kind::Open;
    if (ch.category() == QChar::Punctuation_Close && c != u')')
        return Kind::Close;
    return Kind::Other;
}

// Whether a Japanese word may end between `before` and `after`: after a
// closing bracket or "・", before an opening bracket, where a run of
// hiragana (a particle, an inflection) meets the next word, and between
// kanji and katakana. Never inside a run of kanji, of katakana or of
// hiragana, nor between kanji and the hiragana that complete them.
bool wordEndsBetween(QChar before, QChar after)
{
    const Kind a = kindOf(before);
    const Kind b = kindOf(after);
    if (b == Kind::Close || a == Kind::Open || after == u'・')
        return false;
    if (a == Kind::Close || before == u'・' || b == Kind::Open)
        return true;
    if (a == Kind::Hiragana)
        return b == Kind::Kanji || b == Kind::Katakana;
    return (a == Kind::Kanji && b == Kind::Katakana) || (a == Kind::Katakana && b == Kind::Kanji);
}

// The words of a part that has no blanks, each with its access-key marks.
QList<MarkedText> words(const MarkedText& text)
{
    QList<MarkedText> result;
    for (qsizetype i = 0; i < text.shown.size(); ++i) {
        if (i == 0 || wordEndsBetween(text.shown.at(i - 1), text.shown.at(i)))
            result.append(MarkedText{});
        result.last().shown += text.shown.at(i);
        result.last().sources << text.sources.at(i);
    }
    return result;
}

// The lines of one part, filled word by word; a word wider than the face
// alone wraps where it must.
QStringList wrapPart(const QString& part, const QFont& font, int width)
{
    const QFontMetrics metrics(font);
    QStringList lines;
    MarkedText line;
    const auto flush = [&] {
        if (!line.shown.isEmpty())
            lines << line.sources.join(QString());
        line = {};
    };
    for (const MarkedText& word : words(marked(part))) {
        if (metrics.horizontalAdvance(line.shown + word.shown) <= width) {
            line.shown += word.shown;
            line.sources << word.sources;
            continue;
        }
        flush();
        if (metrics.horizontalAdvance(word.shown) <= width) {
            line = word;
            continue;
        }
        QStringList pieces = wrapAnywhere(word, font, width);
        line = marked(pieces.takeLast());
        lines << pieces;
    }
    flush();
    return lines;
}

} // namespace

QStringList captionLines(const QString& caption, const QFont& font, int width)
{
    static const QRegularExpression blanks(QStringLiteral("[ \u3000]+"));
    const QString trimmed = caption.trimmed();
    if (QFontMetrics(font).horizontalAdvance(marked(trimmed).shown) <= width)
        return {trimmed};
    QStringList lines;
    for (const QString& part : trimmed.split(blanks, Qt::SkipEmptyParts))
        lines << wrapPart(part, font, width);
    return lines;
}

} // namespace menu

namespace {

constexpr int kMargin = 2;
constexpr int kPictureGap = 2;

} // namespace

MenuButton::MenuButton(const QString& caption, const QColor& face, QWidget* parent) : QPushButton(caption, parent)
{
    setAccessibleName(ui::accessibleCaption(caption).trimmed());
    setStyleSheet(colouredButtonStyle(face));
    setAutoDefault(false);
    QFont bold = font();
    bold.setBold(true);
    setFont(bold);
}

void MenuButton::setPicture(QStyle::StandardPixmap picture)
{
    setIcon(style()->standardIcon(picture));
    m_hasPicture = true;
}

// The picture takes what the caption leaves of the face, from 16 to 32 pixels
// (40 on a face without a caption).
int MenuButton::pictureSize(int captionHeight) const
{
    const int room = std::min(width(), height() - captionHeight) - 2 * kMargin;
    const int largest = captionHeight == 0 ? 40 : 32;
    return std::clamp(room, 16, largest);
}

void MenuButton::paintEvent(QPaintEvent*)
{
    QStylePainter painter(this);
    QStyleOptionButton option;
    initStyleOption(&option);
    option.text.clear();
    option.icon = QIcon();
    painter.drawControl(QStyle::CE_PushButtonBevel, option);

    const QRect area = rect().adjusted(kMargin, kMargin, -kMargin, -kMargin);
    const QStringList lines = text().isEmpty() ? QStringList() : menu::captionLines(text(), font(), area.width());
    const int lineHeight = fontMetrics().height();
    const int captionHeight = int(lines.size()) * lineHeight;
    const int picture = m_hasPicture ? pictureSize(captionHeight) : 0;
    int y = area.center().y() + 1 - (captionHeight + (picture ? picture + kPictureGap : 0)) / 2;
    if (picture) {
        icon().paint(&painter, QRect(area.center().x() + 1 - picture / 2, y, picture, picture));
        y += picture + kPictureGap;
    }
    painter.setPen(isEnabled() ? QColor(Qt::black) : QColor(0x80, 0x80, 0x80));
    for (const QString& line : lines) {
        painter.drawText(QRect(area.left(), y, area.width(), lineHeight), Qt::AlignHCenter | Qt::TextShowMnemonic,
                         line);
        y += lineHeight;
    }
}

MenuForm::MenuForm(const QString& caption, QWidget* parent, Backdrop backdrop) : ui::Form(parent, ui::Placement::Docked)
{
    setWindowTitle(caption);
    setSizeTwips(7770, 4770);
    if (backdrop == Backdrop::White)
        ui::fillBackground(this, Qt::white);
}

void MenuForm::showEvent(QShowEvent* event)
{
    ui::setWindowNote(this, shell::panelText(shell::Panel::ReferenceDatePanel));
    ui::Form::showEvent(event);
}

MenuButton* MenuForm::addButton(const QString& objectName, const QString& caption, const QColor& face, double left,
                                double top, double width, double height)
{
    auto* button = new MenuButton(caption, face, this);
    button->setObjectName(objectName);
    ui::setGeometryTwips(button, left, top, width, height);
    return button;
}

MenuButton* MenuForm::addOpener(const QString& objectName, const QString& caption, const QColor& face, double left,
                                double top, double width, double height, const QString& form,
                                std::function<void()> prepare)
{
    MenuButton* button = addButton(objectName, caption, face, left, top, width, height);
    connect(button, &QPushButton::clicked, this, [this, form, prepare] {
        if (prepare)
            prepare();
        forms::open(form, this);
    });
    return button;
}

MenuButton* MenuForm::addBackButton(const QString& objectName, const QString& caption, double left, double top,
                                    double width, double height, int result)
{
    MenuButton* button = addButton(objectName, caption, menu::kRed, left, top, width, height);
    button->setPicture(QStyle::SP_ArrowBack);
    connect(button, &QPushButton::clicked, this, [this, result] { done(result); });
    return button;
}

MenuButton* MenuForm::addHelpButton(const QString& objectName, const QString& family, int contextId, double left,
                                    double top, double width, double height)
{
    MenuButton* button = addButton(objectName, QString(), Qt::white, left, top, width, height);
    button->setPicture(QStyle::SP_DialogHelpButton);
    button->setAccessibleName(QStringLiteral("ヘルプ"));
    // Pressing it never takes the focus from the button the user was on.
    button->setFocusPolicy(Qt::NoFocus);
    pressedByHelpKey(button);
    connect(button, &QPushButton::clicked, this, [family, contextId] { showFormHelp(family, contextId); });
    return button;
}

void MenuForm::addArrow(double left, double top)
{
    auto* arrow = new QLabel(QStringLiteral("→"), this);
    QFont font = arrow->font();
    font.setPointSize(16);
    font.setBold(true);
    arrow->setFont(font);
    arrow->setAccessibleName(QStringLiteral("→"));
    ui::setGeometryTwips(arrow, left, top, 360, 360);
}
