/*
 * Runs the pages that import a record-keeping tool's export file into this year's return, each
 * Answer moving to another page by index. The first page offers the import, looks for *.dulo files
 * in the tool's data folder and stores their paths in the import-file list field. The selection
 * page offers that list, and the browse page appends a copied file to it. A selection goes through
 * RunImport, and its outcome leads either to the imported page or on to the tax file number path.
 * fileOfAnotherNumber, set before that move, is read by TGrentle_06 to pick its explanation.
 * Declining or cancelling the import leads to the personal details page.
 */
#include "prefill/screens/GrentleImportScreens.h"

#include "framework/GridRules.h"
#include "framework/MyGrids.h"
#include "framework/TaxEdit.h"
#include "framework/Textlbl.h"
#include "prefill/base/DESWithMD5Decrypt.h"
#include "prefill/base/FileImporter.h"
#include "program/ScreenRegistry.h"
#include "store/DuloFields.h"
#include "store/FieldRoutines.h"
#include "store/ProgramState.h"
#include "store/ScreenConfig.h"

#include <QDir>
#include <QFileInfo>

namespace dulo {

namespace {

// The field holding the list of import file paths shared by these pages.
constexpr int kImportFiles = 1607;
// The page index of personal details, where declining or cancelling the import leads.
constexpr int kPersonalDetails = 203;

// Why the last import led to the tax file number page: the file did not
// decipher with the return's number (false), or it did and names another
// number (true).
bool fileOfAnotherNumber = false;

QStringList ImportList()
{
    // A field holding something other than a list gives an empty list and is left untouched. An
    // empty field is first turned into an empty list.
    if (GetFieldType(kImportFiles) != dtList && !FieldIsEmpty(kImportFiles))
        return {};
    if (!GetFieldLst(kImportFiles))
        SetFieldLst(kImportFiles, QStringList());
    // Returns a copy, so callers write their changes back with SetFieldLst.
    return *GetFieldLst(kImportFiles);
}

QString StartFolder()
{
    const QString data = GrentleDataFolder();
    // Falls back to the home folder when the tool's data folder is unset or does not exist.
    return !data.isEmpty() && QDir(data).exists() ? data : QDir::homePath();
}

}  // namespace

TGrentle_01::TGrentle_01(QWidget *parent)
    : TRolloverPage(parent, QStringLiteral("TGrentle_01"), QStringLiteral("Importing from a record-keeping tool"))
{
    ShowYesButton = true;
    ShowNoButton = true;
    ShowCloseButton = true;
    Declare({
        decl::TextLbl("TextLbl1", {10, 10, 600, 200},
                      "<T1>Do you want to import data from a record-keeping tool?<.>\n"
                      "You can import when the tool kept your records for <@IncomeYear> and its import file is on "
                      "this computer. The import is offered only here."),
        decl::TextLbl("TextLbl2", {10, 10, 600, 200}, "<T1>Do you have more tax data to import?<.>").Hidden(),
        decl::TextLbl("TextLbl3", {10, 230, 600, 60},
                      "Dulo imports the export file of the agency's Grentle record-keeping product.")
            .As(tlkAttention),
    });
}

QStringList TGrentle_01::FindImportFiles()
{
    QStringList files;
    const QString data = GrentleDataFolder();
    if (!data.isEmpty()) {
        // Only readable files ending in .dulo directly in the data folder are taken, sorted by
        // name, as absolute paths.
        const QDir dir(data);
        if (dir.exists())
            for (const QFileInfo &info :
                 dir.entryInfoList(QStringList{QStringLiteral("*.dulo")}, QDir::Files | QDir::Readable, QDir::Name))
                files << info.absoluteFilePath();
    }
    // The list is written even when empty, replacing any earlier entries.
    SetFieldLst(kImportFiles, files);
    return files;
}

void TGrentle_01::FormShow()
{
    // When shown at page index 28, which TGrentle_05 moves to after an import, the page asks about
    // more data instead.
    const bool more = ShownPageIndex == 28;
    Find<TTextLbl>(QStringLiteral("TextLbl1"))->setVisible(!more);
    Find<TTextLbl>(QStringLiteral("TextLbl2"))->setVisible(more);
    // Each showing starts the import list empty again.
    SetFieldLst(kImportFiles, QStringList());
}

void TGrentle_01::Answer(QObject *sender)
{
    if (IsYes(sender))
        MoveTo(FindImportFiles().isEmpty() ? 22 : 23, sender);
    else if (IsNo(sender))
        MoveTo(kPersonalDetails, sender);
}

TGrentle_02::TGrentle_02(QWidget *parent)
    : TRolloverPage(parent, QStringLiteral("TGrentle_02"), QStringLiteral("Record-keeping tool import file not found"))
{
    ShowPrevButton = true;
    ShowCloseButton = true;
    Declare({decl::TextLbl("TextLbl1", {10, 10, 600, 200},
                           "<T1>Dulo could not find an import file<.>\n"
                           "Press Browse to look for the file your record-keeping tool exported, or Cancel import to "
                           "go on without it.")});
    AddButton(QStringLiteral("btnBrowse"), {10, 230, 120, 27}, QStringLiteral("&Browse"), [this] { btnBrowseClick(); });
    AddButton(QStringLiteral("btnCancel"), {140, 230, 140, 27}, QStringLiteral("Cancel &import"),
              [this] { btnCancelClick(); });
}

// Makes sure the import field holds a list before Browse appends to it.
void TGrentle_02::FormShow() { ImportList(); }

void TGrentle_02::btnBrowseClick()
{
    // The filter matches the extension in any letter case.
    const QString picked = ChooseFileToOpen(windowTitle(), StartFolder(), QStringLiteral("Grentle import files (*.[dD][uU][lL][oO])"));
    if (picked.isEmpty())
        return;
    // The picked file is copied within kMaxExportFileSize, and the copy's path is what gets
    // listed. An empty path means no copy, and the page stays.
    const QString copy =
        CopyPickedFile(picked, QStringLiteral("Grentle import files"),
                       QStringLiteral("Dulo was not able to copy the selected Grentle import file. Please try again."),
                       kMaxExportFileSize, TBoundedFileKind::ImportFile);
    if (copy.isEmpty())
        return;
    QStringList list = ImportList();
    list << copy;
    SetFieldLst(kImportFiles, list);
    MoveTo(23);
}

void TGrentle_02::btnCancelClick() { MoveTo(kPersonalDetails); }

TGrentle_04::TGrentle_04(QWidget *parent)
    : TFileSelectPage(parent, QStringLiteral("TGrentle_04"), QStringLiteral("Select your record-keeping tool import file"),
                      kImportFiles, 450, QStringLiteral("Record-keeping tool <@TaxYear> import files"))
{
    ShowYesButton = true;
    ShowNoButton = true;
    ShowCloseButton = true;
    Declare({
        decl::TextLbl("TextLbl1", {10, 10, 600, 70},
                      "<T1>Select the file you want to import<.>\n"
                      "Then press Yes to import it into this year's return, or No to browse for another file."),
        decl::Label("lblTfn", {10, 300, 160, 20}, "Your tax file number"),
        decl::Edit("edtTfn", {180, 300, 120, 21}, 1),
    });
    // The tax file number is shown here but cannot be edited on this page.
    Find<TTaxEdit>(QStringLiteral("edtTfn"))->setReadOnly(true);
    AddButton(QStringLiteral("btnRollOverCancel"), {10, 340, 140, 27}, QStringLiteral("Cancel &import"),
              [this] { btnRollOverCancelClick(); });
}

bool TGrentle_04::CheckSelection()
{
    if (!SelectedFile().isEmpty())
        return true;
    ShowInformation(QStringLiteral("You must select the tax file you wish to import from the list of files displayed."));
    return false;
}

void TGrentle_04::Answer(QObject *sender)
{
    // No goes back to page 22 without importing.
    if (IsNo(sender)) {
        MoveTo(22, sender);
        return;
    }
    if (!IsYes(sender) || !CheckSelection())
        return;
    const QString file = SelectedFile();
    // Each outcome of the import decides the next page, and for a file of another number the list
    // changes as well.
    switch (RunImport(file)) {
    case TImportOutcome::Imported: MoveTo(24, sender); break;
    // The file did not decipher with the return's number, so it stays on the list.
    case TImportOutcome::TfnMismatch:
        fileOfAnotherNumber = false;
        MoveTo(25, sender);
        break;
    case TImportOutcome::OtherTaxFileNumber: {
        // No number the return could be given imports this file (the number
        // it names would not decipher it), so it is not offered again.
        QStringList list = ImportList();
        list.removeAll(file);
        SetFieldLst(kImportFiles, list);
        fileOfAnotherNumber = true;
        MoveTo(25, sender);
        break;
    }
    case TImportOutcome::Refused:
        break;   // stays: the user has been told why, and may choose another file
    }
}

void TGrentle_04::btnRollOverCancelClick() { MoveTo(kPersonalDetails); }

TGrentle_05::TGrentle_05(QWidget *parent) : TRolloverPage(parent, QStringLiteral("TGrentle_05"), QStringLiteral("Data imported"))
{
    ShowNextButton = true;
    ShowCloseButton = true;
    Declare({decl::TextLbl("TextLbl1", {10, 10, 600, 200},
                           "<T1>Your data has been imported<.>\n"
                           "Please review all imported data. Items you have not yet visited are highlighted in the "
                           "summary, and you can lodge online only when every item has been reviewed.")});
}

void TGrentle_05::FormShow()
{
    // The page is kept out of the page history, and the return is flagged as holding imported
    // data.
    NotInHistory();
    SetPrefillFlag(QStringLiteral("hasGrentleData"), true);
}

void TGrentle_05::Answer(QObject *sender)
{
    // Next goes to page index 28, where TGrentle_01 asks whether there is more data.
    if (IsNext(sender))
        MoveTo(28, sender);
}

TGrentle_06::TGrentle_06(QWidget *parent) : TRolloverPage(parent, QStringLiteral("TGrentle_06"), QStringLiteral("TFN mismatch"))
{
    ShowYesButton = true;
    ShowNoButton = true;
    ShowCloseButton = true;
    Declare({
        decl::TextLbl("TextLbl1", {10, 10, 600, 120},
                      "<T1>The file could not be imported<.>\n"
                      "The file could not be read with the tax file number of this year's return. Is the tax file "
                      "number shown below correct?"),
        decl::TextLbl("TextLbl2", {10, 10, 600, 120},
                      "<T1>The file belongs to another tax file number<.>\n"
                      "The file was read, but it was exported for a tax file number other than that of this "
                      "year's return, so nothing has been imported and the file has been taken off the list of "
                      "import files. Is the tax file number shown below correct?")
            .Hidden(),
        decl::Label("lblTfn", {10, 140, 160, 20}, "Your tax file number"),
        decl::Edit("edtTfn", {180, 140, 120, 21}, 1),
    });
    Find<TTaxEdit>(QStringLiteral("edtTfn"))->setReadOnly(true);
}

void TGrentle_06::FormShow()
{
    // Picks the explanation from the outcome that TGrentle_04 recorded.
    Find<TTextLbl>(QStringLiteral("TextLbl1"))->setVisible(!fileOfAnotherNumber);
    Find<TTextLbl>(QStringLiteral("TextLbl2"))->setVisible(fileOfAnotherNumber);
}

void TGrentle_06::Answer(QObject *sender)
{
    // Yes goes to page 26 and No to page 27.
    if (IsYes(sender))
        MoveTo(26, sender);
    else if (IsNo(sender))
        MoveTo(27, sender);
}

TGrentle_07::TGrentle_07(QWidget *parent) : TRolloverPage(parent, QStringLiteral("TGrentle_07"), QStringLiteral("Check your file"))
{
    ShowNextButton = true;
    ShowPrevButton = true;
    ShowCloseButton = true;
    Declare({decl::TextLbl("TextLbl1", {10, 10, 600, 200},
                           "<T1>Check your file<.>\n"
                           "The file may be the wrong import file, may not be on this computer, may have been "
                           "exported for another tax file number, or may be damaged.\n"
                           "Press Select to choose another file from the list, Locate to browse for it, or Next to "
                           "go on without importing.")});
    // Select returns to page 23 and Locate to page 22.
    AddButton(QStringLiteral("btnBrowse"), {10, 230, 120, 27}, QStringLiteral("&Select"), [] { MoveTo(23); });
    AddButton(QStringLiteral("LocButton1"), {140, 230, 120, 27}, QStringLiteral("&Locate"), [] { MoveTo(22); });
}

void TGrentle_07::FormShow() { NotInHistory(); }

void TGrentle_07::Answer(QObject *sender)
{
    if (IsNext(sender))
        MoveTo(kPersonalDetails, sender);
}

TGrentle_08::TGrentle_08(QWidget *parent) : TRolloverPage(parent, QStringLiteral("TGrentle_08"), QStringLiteral("Change your TFN"))
{
    ShowNextButton = true;
    ShowPrevButton = true;
    ShowCloseButton = true;
    Declare({
        decl::TextLbl("TextLbl1", {10, 10, 600, 100},
                      "<T1>Change your tax file number<.>\n"
                      "Type your correct tax file number and press Next to select your import file again."),
        decl::Label("lblTfn", {10, 120, 160, 20}, "Your tax file number"),
        decl::Edit("edtTfn", {180, 120, 120, 21}, 1),
    });
}

void TGrentle_08::FormShow() { NotInHistory(); }

void TGrentle_08::Answer(QObject *sender)
{
    if (!IsNext(sender))
        return;
    auto *box = Find<TTaxEdit>(QStringLiteral("edtTfn"));
    bool allowed = true;
    // CheckTfnChangeAgainstPrefill reports through allowed whether the typed number may be used.
    // If not, the box is reset to the number stored in field 1 and the page stays once.
    CheckTfnChangeAgainstPrefill(box, nullptr, allowed);
    if (allowed) {
        MoveTo(23, sender);
    } else {
        box->setText(GetFieldStr(1));
        StayOnce();
    }
}

void RegisterGrentleImportScreens()
{
    // Each page is registered under its class name.
    RegisterScreen<TGrentle_01>(QStringLiteral("TGrentle_01"));
    RegisterScreen<TGrentle_02>(QStringLiteral("TGrentle_02"));
    RegisterScreen<TGrentle_04>(QStringLiteral("TGrentle_04"));
    RegisterScreen<TGrentle_05>(QStringLiteral("TGrentle_05"));
    RegisterScreen<TGrentle_06>(QStringLiteral("TGrentle_06"));
    RegisterScreen<TGrentle_07>(QStringLiteral("TGrentle_07"));
    RegisterScreen<TGrentle_08>(QStringLiteral("TGrentle_08"));
}

}  // namespace dulo
