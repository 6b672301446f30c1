#pragma once
// Pages written to a PDF compared with their recorded pictures: rasterised
// with pdftoppm at 50 dots an inch, a page passes when at most 0.3 % of its
// pixels differ clearly in grey. With DULO_UPDATE_GOLDEN set the pictures
// are written anew instead.
#include <QString>

namespace dulo::test {

// Empty when every page of the PDF matches <goldenDir>/<name>-<n>.png and
// no page is missing or extra; else what differs. `goldenDir` ends in "/".
QString CompareWithGoldenPages(const QString &pdf, const QString &name, const QString &goldenDir);

}  // namespace dulo::test
