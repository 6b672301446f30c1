#pragma once
// The trace file: one line per call while tracing is on (a trace file is
// named), nothing otherwise. Each module library has its own copy, off until
// its code names a file.
#include <QString>

namespace dulo {

class TTracer {
public:
    void SetFileName(const QString &fileName) { fileName_ = fileName; }
    const QString &FileName() const { return fileName_; }
    bool Enabled() const { return !fileName_.isEmpty(); }
    // Appends `line` and a line end to the trace file when tracing is on.
    void WriteLine(const QString &line) const;

private:
    QString fileName_;
};

TTracer &GetTracer();

}  // namespace dulo
