/*
 * Appends each line to the named trace file, reopening it in append mode per call; GetTracer
 * returns one shared instance.
 */
#include "framework/Tracer.h"

#include <QFile>

namespace dulo {

void TTracer::WriteLine(const QString &line) const
{
    if (!Enabled())
        return;
    QFile file(fileName_);
    if (!file.open(QIODevice::WriteOnly | QIODevice::Append | QIODevice::Text))
        return;
    file.write(line.toUtf8());
    file.write("\n");
}

TTracer &GetTracer()
{
    static TTracer tracer;
    return tracer;
}

}  // namespace dulo
