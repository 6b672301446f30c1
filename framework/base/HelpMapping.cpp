/*
 * Turns a help id into a help page address by searching the module and map elements of the
 * HelpMapping document. The module kind decides which modules are searched. Kind 0 takes the first
 * module in document order that maps the id. Kinds 1 to 3 search only the first module whose
 * module attribute matches, and fall back to that module's default page when the id is unmapped.
 */
#include "framework/base/HelpMapping.h"

#include "store/ScreenConfig.h"

namespace dulo {

namespace {

// These are the module attribute values that kinds 1 to 3 look for; any other kind has no key and
// gives no address.
QString ModuleKey(int kind)
{
    switch (kind) {
    case kHelpMainModule: return QStringLiteral("dulo");
    case kHelpFTBModule: return QStringLiteral("ftb");
    case kHelpCGTModule: return QStringLiteral("cgt");
    default: return QString();
    }
}

// The url is inserted as it stands, without escaping.
QString PageAddress(const QString &url) { return QStringLiteral("help/frames.html?p=") + url + QStringLiteral("&s=client"); }

// The first map entry of a module with that id; null when none.
QDomElement FindEntry(const QDomElement &module, const QString &helpId)
{
    // Only direct map children count, compared on their id attribute exactly.
    for (QDomElement e = module.firstChildElement(QStringLiteral("map")); !e.isNull();
         e = e.nextSiblingElement(QStringLiteral("map"))) {
        if (e.attribute(QStringLiteral("id")) == helpId)
            return e;
    }
    return QDomElement();
}

}  // namespace

QString DefaultHelpPage(int kind)
{
    switch (kind) {
    case kHelpMainModule: return PageAddress(QStringLiteral("dulo/dulo_welcome_copyright-notice.xml"));
    case kHelpFTBModule: return PageAddress(QStringLiteral("ftb/ftb_copyright-notice.xml"));
    case kHelpCGTModule: return PageAddress(QStringLiteral("cgt/cgt_copyright-notice.xml"));
    default: return QString();
    }
}

QString HelpPageURL(const TDuloXMLResource &mapping, const QString &helpId, int kind)
{
    // An empty name gives the document element, and a document without one yields no address.
    const QDomElement root = mapping.GetNode(QString());
    if (root.isNull())
        return QString();

    QString url;
    bool found = false;
    if (kind == kHelpAnyModule) {
        for (QDomElement m = root.firstChildElement(QStringLiteral("module")); !m.isNull();
             m = m.nextSiblingElement(QStringLiteral("module"))) {
            const QDomElement entry = FindEntry(m, helpId);
            if (!entry.isNull()) {
                url = entry.attribute(QStringLiteral("url"));
                found = true;
                break;
            }
        }
        return found && !url.isEmpty() ? PageAddress(url) : QString();
    }

    const QString key = ModuleKey(kind);
    if (key.isEmpty())
        return QString();
    // The search stops at the first module whose attribute matches, even when that module does not
    // map the id, so a later module with the same attribute is never consulted.
    for (QDomElement m = root.firstChildElement(QStringLiteral("module")); !m.isNull();
         m = m.nextSiblingElement(QStringLiteral("module"))) {
        if (m.attribute(QStringLiteral("module")) != key)
            continue;
        const QDomElement entry = FindEntry(m, helpId);
        if (!entry.isNull()) {
            url = entry.attribute(QStringLiteral("url"));
            found = true;
        }
        break;
    }
    // Only an id that the module does not map falls back to the default page.
    if (!found)
        return DefaultHelpPage(kind);
    // An entry whose page is empty opens nothing.
    return url.isEmpty() ? QString() : PageAddress(url);
}

QString HelpPageURL(const QString &helpId, int kind)
{
    // The mapping is parsed anew on every call, from the HelpMapping resource or its override.
    const TDuloXMLResource mapping(QStringLiteral("HelpMapping"), true);
    return HelpPageURL(mapping, helpId, kind);
}

}  // namespace dulo
