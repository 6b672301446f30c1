// Reading kept pre-fill text of hostile shapes with the typed reader: each
// must be refused (or read) within 100 ms.
#include "prefill/base/PrefillMessages.h"

#include <benchmark/benchmark.h>

namespace {

using namespace dulo;

// Builds one hostile input inside the Root and ITRDataType wrapper the reader expects. Argument 0
// nests deeply, 1 piles attributes onto one element and 3 fills up to the element limit; any other
// value, such as the registered 2, falls to the flat siblings case.
QString Shape(int which)
{
    QString t = QStringLiteral("<Root xmlns=\"urn:TestNamespace\"><ITRDataType>");
    switch (which) {
    case 0:   // depth 10^5
        // All opening tags come first and all closing tags after, so the nesting reaches 100000
        // levels below ITRDataType.
        t += QStringLiteral("<a>").repeated(100000) + QStringLiteral("</a>").repeated(100000);
        break;
    case 1:   // 10^5 attributes
        t += QStringLiteral("<Obj");
        // Each name and value takes the index, so i = 7 appends a7="7" and all 100000 attribute
        // names differ.
        for (int i = 0; i < 100000; ++i)
            t += QStringLiteral(" a%1=\"%1\"").arg(i);
        t += QStringLiteral("/>");
        break;
    case 3:   // the most a kept text may hold, each element with an attribute
        // Counting Root and ITRDataType, the whole text holds exactly kPrefillMaxElements
        // elements.
        t += QStringLiteral("<a x=\"1\"/>").repeated(kPrefillMaxElements - 2);
        break;
    default:   // 10^6 siblings
        t += QStringLiteral("<a/>").repeated(1000000);
        break;
    }
    return t + QStringLiteral("</ITRDataType></Root>");
}

void BM_PrefillHostileShape(benchmark::State &state)
{
    // The text is built once, outside the loop, so only the reading is timed.
    const QString text = Shape(int(state.range(0)));
    for (auto _ : state) {
        // A fresh target on each pass, so a partial result read on one pass never carries into the
        // next.
        TRemotable data{QStringLiteral("ITRDataType")};
        try {
            // A refusal through EPrefillXmlError counts as handled; any other exception escapes
            // and ends the run.
            XMLTextToRemotable(text, data);
        } catch (const EPrefillXmlError &) {
        }
        // Querying the result keeps the read from being dropped by the optimiser.
        benchmark::DoNotOptimize(data.Has(QStringLiteral("HELP")));
    }
}
BENCHMARK(BM_PrefillHostileShape)->Arg(0)->Arg(1)->Arg(2)->Arg(3)->Unit(benchmark::kMillisecond);

}  // namespace

// A full download: every member of the downloaded data present, 50 elements
// in every array of the downloaded data (2 in the arrays nested in those);
// its stored text written and read, and the summary records of every item
// after it was applied.
#include "platform/DateFormats.h"
#include "prefill/base/PrefillFramework.h"
#include "prefill/base/PrefillMessages.h"
#include "prefill/base/PrefillSection.h"
#include "store/DuloFields.h"
#include "store/ReviewRegistrations.h"
#include "store/ScreenConfig.h"

#include <QDomElement>

#include <memory>

namespace {

using namespace dulo;

// Member values the sections act on, the rest filled generically.
QString TextFor(const QString &owner)
{
    if (owner == QLatin1String("IncomeType"))
        return QStringLiteral("S");
    if (owner == QLatin1String("TaxReturnLabel"))
        return QStringLiteral("5");
    if (owner == QLatin1String("PolicyCoverType"))
        return QStringLiteral("H");
    if (owner.endsWith(QLatin1String("ABN")))
        return QStringLiteral("53004085616");
    return QStringLiteral("Name of ") + owner;
}

void Fill(TRemotable &object, const QString &owner, int depth)
{
    for (const TMemberDef &m : object.Type().members) {
        switch (m.kind) {
        // A Text member named Value takes its text from its owner's name, so a wrapper under
        // IncomeType gets "S". Every other Text member is keyed by its own name.
        case TMemberKind::Text: object.SetText(m.name, m.name == QLatin1String("Value") ? TextFor(owner) : TextFor(m.name)); break;
        case TMemberKind::Int:
        case TMemberKind::UInt: object.SetInt(m.name, 2); break;
        case TMemberKind::Bool: object.SetBool(m.name, true); break;
        case TMemberKind::DateTime: object.SetText(m.name, QStringLiteral("2008-07-01T00:00:00")); break;
        case TMemberKind::Decimal: object.SetText(m.name, QStringLiteral("1234.56")); break;
        // Enum members take the first listed value of their enum type.
        case TMemberKind::Enum: object.SetText(m.name, PrefillType(m.type).enumValues.front()); break;
        case TMemberKind::Object:
            // Nested objects stop below depth 8, which bounds the recursion.
            if (depth < 8)
                Fill(object.NewObject(m.name), m.name, depth + 1);
            break;
        case TMemberKind::Array:
            // Depth is 1 for ITRData. Arrays on objects at depth 1 or 2 get 50 items, and deeper
            // ones get 2. An array on ITRData therefore holds 50, an array in one of its items
            // (filled at depth 2) also holds 50, and one at depth 3 holds 2.
            for (int i = 0; i < (depth <= 2 ? 50 : 2); ++i)
                Fill(object.AddItem(m.name), m.name, depth + 1);
            break;
        }
    }
}

std::unique_ptr<TRemotable> FullResponse()
{
    auto response = std::make_unique<TRemotable>(QStringLiteral("PrefillProxyResponse"));
    response->SetInt(QStringLiteral("ErrorCode"), 0);
    // The owner is empty at the top, so ITRData's own Value, if any, gets "Name of ".
    Fill(response->NewObject(QStringLiteral("ITRResponse")).NewObject(QStringLiteral("ITRData")), {}, 1);
    return response;
}

void BM_PrefillStoredTextWrite(benchmark::State &state)
{
    const auto response = FullResponse();
    const TRemotable &data = *response->Object(QStringLiteral("ITRResponse"))->Object(QStringLiteral("ITRData"));
    for (auto _ : state)
        benchmark::DoNotOptimize(RemotableToXMLText(data));
    const QString text = RemotableToXMLText(data);
    state.counters["chars"] = static_cast<double>(text.size());
    // Each element has one opening or self-closing tag and at most one closing tag, so
    // "<a><b/></a>" gives 3 minus 1 = 2 elements.
    state.counters["elements"] = static_cast<double>(text.count(QLatin1Char('<')) - text.count(QStringLiteral("</")));
}
BENCHMARK(BM_PrefillStoredTextWrite)->Unit(benchmark::kMillisecond);

void BM_PrefillStoredTextRead(benchmark::State &state)
{
    const auto response = FullResponse();
    const QString text =
        RemotableToXMLText(*response->Object(QStringLiteral("ITRResponse"))->Object(QStringLiteral("ITRData")));
    for (auto _ : state) {
        TRemotable data{QStringLiteral("ITRDataType")};
        XMLTextToRemotable(text, data);
        benchmark::DoNotOptimize(data.Has(QStringLiteral("HELP")));
    }
}
BENCHMARK(BM_PrefillStoredTextRead)->Unit(benchmark::kMillisecond);

// The summary records of all items, as the lodgment asks for them.
void BM_PrefillSummaryOfEveryItem(benchmark::State &state)
{
    // The store is allocated only once across runs but cleared every time. Screens and section
    // classes are registered before any section is created.
    if (!FieldStoreAllocated())
        AllocateFieldStore();
    ClearAllFields();
    RegisterReviewScreens();
    RegisterPrefillSectionClasses();
    const auto response = FullResponse();
    StoreRemotableInField(*response->Object(QStringLiteral("ITRResponse"))->Object(QStringLiteral("ITRData")), 2391);
    QStringList classes;
    {
        // The block frees the configuration before timing starts. Each Prefill item is applied
        // once, and its class name is kept for the loop.
        const std::unique_ptr<TDuloXMLResource> config(OpenScreenConfig());
        const QDomElement prefill = config->GetNode(QStringLiteral("Prefill"));
        for (QDomElement e = prefill.firstChildElement(); !e.isNull(); e = e.nextSiblingElement()) {
            ApplyPrefillItem(response.get(), nullptr, e);
            classes << e.attribute(QStringLiteral("class"));
        }
        SaveScreenConfig(config.get());
    }
    for (auto _ : state) {
        int length = 0;
        for (const QString &className : classes) {
            const auto section = CreatePrefillSection(className);
            // Classes that cannot be created, or that are not prefill sections, are skipped.
            if (IPrefillSection *prefill = section ? AsPrefillSection(section.get()) : nullptr) {
                section->SetResponse(response.get());
                // The summary sizes are summed, so the summaries are built and not discarded.
                length += static_cast<int>(prefill->Summary().size());
            }
        }
        benchmark::DoNotOptimize(length);
    }
    // The count includes every Prefill item, skipped ones too.
    state.counters["items"] = static_cast<double>(classes.size());
}
BENCHMARK(BM_PrefillSummaryOfEveryItem)->Unit(benchmark::kMillisecond);

}  // namespace
