#pragma once
// The help mapping: numeric help ids to help page addresses, per module
// (main return, family tax benefit, capital gains).
#include <QString>

namespace dulo {

class TDuloXMLResource;

// Module kinds of a help request.
constexpr int kHelpAnyModule = 0;
constexpr int kHelpMainModule = 1;
constexpr int kHelpFTBModule = 2;
constexpr int kHelpCGTModule = 3;

// The page a module opens for an id it does not map; empty for kind 0.
QString DefaultHelpPage(int kind);

// "help/frames.html?p=<url>&s=client" for the id's entry; kinds 1 to 3 fall
// back to the module's default page, kind 0 searches every module in order
// and gives an empty address when none maps the id.
QString HelpPageURL(const QString &helpId, int kind);
// The same over a given mapping document.
QString HelpPageURL(const TDuloXMLResource &mapping, const QString &helpId, int kind);

}  // namespace dulo
