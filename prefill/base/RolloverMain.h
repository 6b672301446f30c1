#pragma once
// The roll-over run: reads the user's saved return of the previous income
// year, turns it into the start of this year's return, merges in what the
// user has already answered this year and saves the result as the current
// return. The select-file screen starts it and shows the page it answers.
#include <QString>

#include <functional>

namespace dulo {

enum class TRollOverOutcome {
    Rolled,        // data rolled over: the "Data rollover" page follows
    TfnMismatch,   // the file could not be read with this year's number
    WrongYear,     // a return file of another year; its message was shown
    Stayed,        // a failure shown to the user; the select page stays
};

// Opens last year's file in the reader's roll-over mode and shows its open
// error; true when an error was shown.
bool OpenLastYearReturn(const QString &fileName);
// Opens last year's file and, when that worked and a current file name is
// given, transforms it into this year's return saved under that name. True
// when last year's data was loaded.
bool RolloverFile(const QString &lastYearFile, const QString &currentFileName);

// The whole run with the selected file. The working copies live in a private
// temporary folder made for the run and removed with it.
TRollOverOutcome RunRollOver(const QString &selectedFile);

// The default answers of a new return, each applied only where its field (for
// a pair, both fields) holds no answer, so answers merged from this year stay.
void ApplyNewReturnDefaultsWhereUnanswered();

// Called with the working copy of last year's file before the merge opens it
// a second time (tests use it to make that open fail).
extern std::function<void(const QString &)> RollOverBeforeSecondOpen;

}  // namespace dulo
