#include "store/CaseInsensitiveStringList.h"

namespace dulo {

namespace {

// The case-folded text. The registries' names and values are plain ASCII
// nearly always, and for ASCII folding is only A-Z to a-z: that is done here
// without Qt's Unicode tables, which cost some thousand instructions a line
// at every start-up. A text without capitals comes back shared, not copied.
QString CaseInsensitiveListFolded(QStringView text)
{
    bool capitals = false;
    for (QChar c : text) {
        const char16_t u = c.unicode();
        if (u >= 0x80)
            return text.toString().toCaseFolded();
        capitals = capitals || (u >= u'A' && u <= u'Z');
    }
    QString folded = text.toString();
    if (capitals)
        for (QChar &c : folded)
            if (c.unicode() >= u'A' && c.unicode() <= u'Z')
                c = QChar(c.unicode() + (u'a' - u'A'));
    return folded;
}

QString CaseInsensitiveListFolded(const QString &text)
{
    for (QChar c : text)
        if (c.unicode() >= 0x80 || (c.unicode() >= u'A' && c.unicode() <= u'Z'))
            return CaseInsensitiveListFolded(QStringView(text));
    return text;
}

}  // namespace

void TCaseInsensitiveStringList::indexLine(int i) const
{
    const QString &line = at(i);
    textIndex_.insert(CaseInsensitiveListFolded(line), i);   // a later line of the same text leaves the first
    const qsizetype eq = line.indexOf(QLatin1Char('='));
    if (eq >= 0)
        nameIndex_.insert(CaseInsensitiveListFolded(QStringView(line).left(eq)), i);
}

void TCaseInsensitiveStringList::buildIndex() const
{
    textIndex_.clear();
    nameIndex_.clear();
    for (int i = count() - 1; i >= 0; --i)   // from the end, so the first line of a text wins
        indexLine(i);
    indexed_ = true;
    textStale_ = false;
}

void TCaseInsensitiveStringList::add(const QString &line, std::unique_ptr<TListObject> object)
{
    lines_.push_back(Line{line, std::move(object)});
    if (!indexed_)
        return;
    const int i = count() - 1;
    const QString folded = CaseInsensitiveListFolded(line);
    if (!textIndex_.contains(folded))
        textIndex_.insert(folded, i);
    const qsizetype eq = line.indexOf(QLatin1Char('='));
    if (eq >= 0) {
        const QString name = CaseInsensitiveListFolded(QStringView(line).left(eq));
        if (!nameIndex_.contains(name))
            nameIndex_.insert(name, i);
    }
}

void TCaseInsensitiveStringList::clear()
{
    lines_.clear();
    indexed_ = false;
}

void TCaseInsensitiveStringList::removeAt(int i)
{
    if (i >= 0 && i < count()) {
        lines_.erase(lines_.begin() + i);
        indexed_ = false;
    }
}

void TCaseInsensitiveStringList::setObject(int i, std::unique_ptr<TListObject> object)
{
    if (i >= 0 && i < count())
        lines_[static_cast<size_t>(i)].object = std::move(object);
}

int TCaseInsensitiveStringList::indexOf(const QString &text) const
{
    if (!indexed_ || textStale_)
        buildIndex();
    return textIndex_.value(CaseInsensitiveListFolded(text), -1);
}

int TCaseInsensitiveStringList::indexOfName(const QString &name) const
{
    if (!indexed_)
        buildIndex();
    return nameIndex_.value(CaseInsensitiveListFolded(name), -1);
}

QString TCaseInsensitiveStringList::nameAt(int i) const
{
    const QString &line = at(i);
    const qsizetype eq = line.indexOf(QLatin1Char('='));
    return eq >= 0 ? line.left(eq) : QString();
}

QString TCaseInsensitiveStringList::valueAt(int i) const
{
    const QString &line = at(i);
    const qsizetype eq = line.indexOf(QLatin1Char('='));
    return eq >= 0 ? line.mid(eq + 1) : QString();
}

QString TCaseInsensitiveStringList::value(const QString &name) const
{
    const int i = indexOfName(name);
    return i >= 0 ? valueAt(i) : QString();
}

void TCaseInsensitiveStringList::setValue(const QString &name, const QString &value)
{
    const int i = indexOfName(name);
    if (value.isEmpty()) {
        removeAt(i);
        return;
    }
    const QString line = name + QLatin1Char('=') + value;
    if (i < 0) {
        add(line);
        return;
    }
    QString &text = lines_[static_cast<size_t>(i)].text;
    if (text == line)
        return;
    text = line;
    // The line keeps its name: only the index of whole texts is out of date.
    textStale_ = true;
}

QStringList TCaseInsensitiveStringList::toStringList() const
{
    QStringList out;
    out.reserve(count());
    for (const Line &l : lines_)
        out.append(l.text);
    return out;
}

}  // namespace dulo
