#include "platform/ui/db_memo.h"

#include "platform/data/query.h"
#include "platform/data/value_digest.h"
#include "platform/ui/application.h"

#include <algorithm>
#include <vector>

#include <QKeyEvent>
#include <QTextBlock>
#include <QTextDocument>

namespace {

// The longest piece of a line the memo lays out as one block of its document.
constexpr qsizetype kLongestPiece = 4096;

// What stands in the text before a block of the document; kept in the block's user state. A
// block the user makes by typing Enter has none (-1): a line feed.
enum BlockStart { LineFeed = -1, SameLine = 1, CarriageReturnLineFeed, CarriageReturn, ParagraphSeparator };

QString breakText(int start)
{
    switch (start) {
    case SameLine: return {};
    case CarriageReturnLineFeed: return QStringLiteral("\r\n");
    case CarriageReturn: return QStringLiteral("\r");
    case ParagraphSeparator: return QString(QChar::ParagraphSeparator);
    default: return QStringLiteral("\n");
    }
}

} // namespace

DBMemo::DBMemo(QWidget* parent) : QPlainTextEdit(parent), link_({[this] { showField(); }, [this] { writeField(); }})
{
    connect(this, &QPlainTextEdit::textChanged, this, [this] {
        if (showing_)
            return;
        shownDigest_.reset();
        link_.modified();
    });
    updateInputAllowed();
}

DBMemo::~DBMemo() = default;

void DBMemo::setReadOnly(bool readOnly)
{
    readOnly_ = readOnly;
    updateInputAllowed();
}

QString DBMemo::text() const
{
    const_cast<DBMemo*>(this)->catchUp();
    QString text;
    text.reserve(document()->characterCount());
    forEachPiece([&](QStringView piece) {
        text += piece;
        return true;
    });
    return text;
}

// The text as UTF-8, made piece by piece: a long text is not held as a whole in UTF-16 and again
// in a conversion buffer of three bytes a character besides. A high surrogate at a piece's end
// goes on with the next piece, so the bytes are those of the whole text converted at once.
std::string DBMemo::utf8Text() const
{
    const_cast<DBMemo*>(this)->catchUp();
    std::string text;
    text.reserve(size_t(document()->characterCount()));
    QString carried;
    forEachPiece([&](QStringView piece) {
        QString joined;
        if (!carried.isEmpty()) {
            joined = carried + piece.toString();
            piece = joined;
            carried.clear();
        }
        if (!piece.isEmpty() && piece.back().isHighSurrogate()) {
            carried = piece.back();
            piece.chop(1);
        }
        const QByteArray bytes = piece.toUtf8();
        text.append(bytes.constData(), size_t(bytes.size()));
        return true;
    });
    const QByteArray rest = carried.toUtf8();
    text.append(rest.constData(), size_t(rest.size()));
    return text;
}

// The text in order, block by block with what stands before each block; stops when piece
// returns false.
template <typename Piece> void DBMemo::forEachPiece(Piece&& piece) const
{
    for (QTextBlock block = document()->begin(); block.isValid(); block = block.next()) {
        if (block != document()->begin() && !piece(breakText(block.userState())))
            return;
        if (!piece(block.text()))
            return;
    }
}

bool DBMemo::shows(const QString& text) const
{
    qsizetype at = 0;
    bool same = true;
    forEachPiece([&](QStringView piece) {
        same = QStringView(text).mid(at, piece.size()) == piece;
        at += piece.size();
        return same;
    });
    return same && at == text.size();
}

// The document gets a line feed for every line end and piece break; each block's user state
// says what stood there. The layout splits the text where QTextCursor::insertText does.
void DBMemo::showText(QString text)
{
    QString shown;
    shown.reserve(text.size() + text.size() / kLongestPiece + 1);
    std::vector<int> starts; // of the blocks after the first
    qsizetype lineStart = 0;
    for (qsizetype i = 0; i <= text.size(); ++i) {
        const QChar c = i < text.size() ? text.at(i) : QChar();
        const bool lineEnd = i < text.size() && (c == u'\n' || c == u'\r' || c == QChar::ParagraphSeparator ||
                                                 c.unicode() == 0xfdd0 || c.unicode() == 0xfdd1);
        if (i - lineStart >= kLongestPiece && !(i < text.size() && c.isLowSurrogate())) {
            shown += QStringView(text).mid(lineStart, i - lineStart);
            shown += u'\n';
            starts.push_back(SameLine);
            lineStart = i;
        }
        if (i == text.size()) {
            shown += QStringView(text).mid(lineStart);
            break;
        }
        if (!lineEnd)
            continue;
        shown += QStringView(text).mid(lineStart, i - lineStart);
        shown += u'\n';
        if (c == u'\r' && i + 1 < text.size() && text.at(i + 1) == u'\n') {
            starts.push_back(CarriageReturnLineFeed);
            ++i;
        } else {
            starts.push_back(c == u'\r'                                 ? CarriageReturn
                             : c == u'\n'                               ? LineFeed
                             : c.unicode() == QChar::ParagraphSeparator ? ParagraphSeparator
                                                                        : LineFeed);
        }
        lineStart = i + 1;
    }
    text = QString(); // a long text is not held three times while the document takes it
    setPlainText(shown);
    shown = QString();
    QTextBlock block = document()->begin();
    for (const int start : starts) {
        block = block.next();
        if (start != LineFeed)
            block.setUserState(start);
    }
    // Undoing a removed piece break would bring it back as a line feed: no undo for such text.
    setUndoRedoEnabled(std::find(starts.begin(), starts.end(), SameLine) == starts.end());
}

// Backspace at the start of a piece, or Delete at the end of the piece before one, takes the
// character beyond the break, which is no character of the text.
void DBMemo::stepOverPieceBreak(QKeyEvent* event)
{
    QTextCursor cursor = textCursor();
    if (cursor.hasSelection() || event->modifiers() != Qt::NoModifier)
        return;
    if (event->key() == Qt::Key_Backspace && cursor.atBlockStart() && cursor.block().userState() == SameLine)
        cursor.movePosition(QTextCursor::PreviousCharacter);
    else if (event->key() == Qt::Key_Delete && cursor.atBlockEnd() && cursor.block().next().userState() == SameLine)
        cursor.movePosition(QTextCursor::NextCharacter);
    else
        return;
    setTextCursor(cursor);
}

void DBMemo::showEvent(QShowEvent* event)
{
    QPlainTextEdit::showEvent(event);
    Application::instance().guard([this] { catchUp(); });
}

void DBMemo::catchUp()
{
    if (!behind_)
        return;
    behind_ = false;
    loadField();
}

void DBMemo::keyPressEvent(QKeyEvent* event)
{
    Application::instance().guard([this] { catchUp(); });
    if (!readOnly_ && !link_.editing() && link_.wouldAutoEdit() && keyChangesText(event, true))
        Application::instance().guard([this] { link_.edit(); });
    if (!isReadOnly())
        stepOverPieceBreak(event);
    QPlainTextEdit::keyPressEvent(event);
}

void DBMemo::showField()
{
    if (writing_)
        return; // the field took the memo's own text: nothing to show again
    if (!isVisible()) {
        behind_ = true;
        updateInputAllowed();
        return;
    }
    behind_ = false;
    loadField();
}

void DBMemo::loadField()
{
    Field* field = link_.field();
    showing_ = true;
    try {
        // The same long value again (a row opened for edit, or stored as the memo wrote it) is
        // known by its digest and not read again.
        const std::optional<uint64_t> digest = field ? field->knownDigest() : std::nullopt;
        if (!digest || digest != shownDigest_) {
            QString value;
            std::optional<uint64_t> known;
            {
                const std::string bytes = field ? field->asString() : std::string();
                loadedLength_ = bytes.size();
                // Only the digest of these very bytes: one the dataset knew before may be of
                // another value than the one read as it is now, one it learnt now is of these.
                known = field ? field->knownDigest() : std::nullopt;
                if (known && digest && *known != valueDigest(bytes.data(), bytes.size()))
                    known.reset();
                value = QString::fromStdString(bytes);
            }
            // The same value again keeps the cursor where the user has it.
            if (!shows(value))
                showText(std::move(value));
            shownDigest_ = known;
        }
    } catch (...) {
        showing_ = false;
        throw;
    }
    showing_ = false;
    updateInputAllowed();
}

void DBMemo::writeField()
{
    Field* field = link_.field();
    if (!field)
        return;
    std::string typed = utf8Text();
    // Text of another length than the field's is a change without reading the field again (a
    // long remark is read from the database for that).
    if (typed.size() == loadedLength_ && typed == field->asString())
        return;
    loadedLength_ = typed.size();
    const uint64_t digest = valueDigest(typed.data(), typed.size());
    writing_ = true;
    try {
        field->setAsString(std::move(typed));
    } catch (...) {
        writing_ = false;
        throw;
    }
    writing_ = false;
    shownDigest_ = digest;
}

void DBMemo::updateInputAllowed()
{
    QPlainTextEdit::setReadOnly(readOnly_ || !link_.editing() || !link_.canModify());
}
