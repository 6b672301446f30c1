// Reading a 1,000-line update control file and selecting what this
// installation needs (target: at most 5 ms).
#include "online/base/UpdateControlFile.h"
#include "platform/VersionBlock.h"

#include <QFile>
#include <QTemporaryDir>

#include <benchmark/benchmark.h>

namespace {

using namespace dulo;

void BM_ReadAndSelectUpdateControlFile(benchmark::State &state)
{
    QTemporaryDir dir;
    {
        QFile program(dir.filePath("dulo"));
        program.open(QIODevice::WriteOnly);
        program.write(QByteArray(4096, '\x7f') +
                      BuildVersionBlock({{"StringFileInfo\\0C0904E4\\FileVersion", "2008.1.0.848"}}));
    }
    const QList<TProgramFile> files = {{"DULO=", dir.filePath("dulo")},
                                       {"CGT=", dir.filePath("duloCGT2008.so")},
                                       {"FTB=", dir.filePath("duloFTB2008.so")}};
    QByteArray control = "// update control file\r\n";
    const char *apps[] = {"DULO", "CGT", "FTB", "DOC", "WUFE"};
    const char *targets[] = {"dulo", "duloCGT2008.so", "duloFTB2008.so", "guide.pdf", "wufe2008.exe"};
    for (int i = 0; control.count('\n') < 1000; ++i) {
        const int k = i % 5;
        const QByteArray from = i % 3 == 0 ? QByteArray("2008.1.0.") + QByteArray::number(800 + i % 60) : QByteArray();
        control += QByteArray(apps[k]) + ", " + targets[k] + ", " + QByteArray::number(i) + ", 2008.1.0." +
                   QByteArray::number(849 + i % 100) + ", " + QByteArray::number(1000 + i) + ", " + from +
                   ", file" + QByteArray::number(i) + ".bin, " + QByteArray(64, 'a') + "\r\n";
    }
    for (auto _ : state) {
        TInternetUpdateControlFileHandler handler;
        handler.SetProgramFiles(files);
        handler.LoadFromBytes(control);
        KeepApplicationEntries(handler, "DULO");
        DropUnneededEntries(handler);
        benchmark::DoNotOptimize(handler.Count());
    }
}
BENCHMARK(BM_ReadAndSelectUpdateControlFile)->Unit(benchmark::kMillisecond);

}  // namespace
