#pragma once
// Reads the string table of the version block of an executable file (see
// platform/VersionBlock.h for the block every binary carries).
#include <QString>

namespace dulo {

class TVQInfoExe {
public:
    TVQInfoExe();

    // The language part of the string table's name (four hex digits); the
    // code page part is always 04E4.
    const QString &LangId() const { return langId_; }
    void SetLangId(const QString &id) { langId_ = id; }
    // The file to read; at creation the running program's own file.
    const QString &ExeName() const { return exeName_; }
    void SetExeName(const QString &name) { exeName_ = name; }

    const QString &CompanyName() const { return companyName_; }
    const QString &FileDescription() const { return fileDescription_; }
    const QString &FileVersion() const { return fileVersion_; }
    const QString &InternalName() const { return internalName_; }
    const QString &LegalCopyright() const { return legalCopyright_; }
    const QString &LegalTradeMarks() const { return legalTradeMarks_; }
    const QString &OriginalFilename() const { return originalFilename_; }
    const QString &ProductName() const { return productName_; }
    const QString &ProductVersion() const { return productVersion_; }
    const QString &Comments() const { return comments_; }

    // Reads the ten values from the table LangId + "04E4" of ExeName's
    // version block; an entry the table lacks reads as empty. A missing
    // file or a file without a block leaves every value as it was.
    void ReadVersionInfo();

private:
    QString langId_;
    QString exeName_;
    QString companyName_, fileDescription_, fileVersion_, internalName_, legalCopyright_,
        legalTradeMarks_, originalFilename_, productName_, productVersion_, comments_;
};

}  // namespace dulo
