// Laying out and painting a question screen of 20 rich text labels and 20
// edit boxes, offscreen.
#include "framework/Child.h"
#include "store/VariableManager.h"

#include <benchmark/benchmark.h>

#include <QImage>
#include <QPainter>

using namespace dulo;

namespace {

// Builds a 640x482 form with 20 rows, each pairing a label at x=10 with an edit at x=400; row i
// sits at y = 10 + 23*i, so the last row (i=19) starts at y=447.
std::unique_ptr<TChildForm> MakeScreen()
{
    // Set before any label is created because every label's text refers to <@TaxYear>.
    TVariableManager::SetVariable(QStringLiteral("@TaxYear"), QStringLiteral("2008"));
    auto screen = std::make_unique<TChildForm>();
    screen->resize(640, 482);
    for (int i = 0; i < 20; ++i) {
        // Labels and edits are parented to the form, so they are destroyed with it; the unique_ptr
        // owns only the form.
        auto *label = new TTextLbl(screen.get());
        label->setGeometry(10, 10 + i * 23, 380, 22);
        label->SetText(QStringList{
            QStringLiteral("<T1>Item %1<.> amounts for <@TaxYear>; see <J%2>help<.> and <C12>notes").arg(i).arg(100 + i)});
        auto *edit = new TTaxEdit(screen.get());
        edit->setGeometry(400, 10 + i * 23, 120, 21);
        // Odd rows get ntCurrency and even rows ntCurrencyCnt; row 0 holds the value 0.
        edit->SetNumericType(i % 2 ? ntCurrency : ntCurrencyCnt);
        edit->SetNumValue(1234.5L * i);
    }
    screen->Loaded();
    return screen;
}

void BM_ScreenLayoutAndPaint(benchmark::State &state)
{
    auto screen = MakeScreen();
    // The image matches the form's size and is reused, so each timed render draws into the same
    // buffer.
    QImage target(screen->size(), QImage::Format_ARGB32_Premultiplied);
    screen->render(&target);   // fonts and glyph caches warm
    for (auto _ : state) {
        screen->render(&target);
        // Touching the pixels keeps the render from being treated as unused work.
        benchmark::DoNotOptimize(target.constBits());
    }
}
BENCHMARK(BM_ScreenLayoutAndPaint)->Unit(benchmark::kMillisecond);

}  // namespace
