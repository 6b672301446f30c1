#include "store/CaseInsensitiveStringList.h"

namespace dulo {

void TCaseInsensitiveStringList::add(const QString &line, std::unique_ptr<TListObject> object)
{
    lines_.push_back(Line{line, std::move(object)});
}

void TCaseInsensitiveStringList::removeAt(int i)
{
    if (i >= 0 && i < count())
        lines_.erase(lines_.begin() + i);
}

void TCaseInsensitiveStringList::setObject(int i, std::unique_ptr<TListObject> object)
{
    if (i >= 0 && i < count())
        lines_[static_cast<size_t>(i)].object = std::move(object);
}

int TCaseInsensitiveStringList::indexOf(const QString &text) const
{
    for (int i = 0; i < count(); ++i)
        if (at(i).compare(text, Qt::CaseInsensitive) == 0)
            return i;
    return -1;
}

int TCaseInsensitiveStringList::indexOfName(const QString &name) const
{
    for (int i = 0; i < count(); ++i) {
        const QString &line = at(i);
        const qsizetype eq = line.indexOf(QLatin1Char('='));
        if (eq >= 0 && QStringView(line).left(eq).compare(name, Qt::CaseInsensitive) == 0)
            return i;
    }
    return -1;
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
    if (i >= 0)
        lines_[static_cast<size_t>(i)].text = line;
    else
        add(line);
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
