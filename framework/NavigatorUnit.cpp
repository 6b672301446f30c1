/*
 * Holds the navigator's content: topics that each own their questions, every item having a
 * question number, caption, screen id and selected flag. TCustomNavigatorData owns the topics,
 * finds the item for a page, and through Select keeps one item and its topic marked. Four kinds of
 * data each keep one instance in a file-level pointer, created through MakeInstance and destroyed
 * by ReleaseInstance or ReleaseAllNavigatorData. Each kind fills its topics in BuildTopics from
 * fixed tables whose captions pass through TVariableManager::ReplaceVariables.
 */
#include "framework/NavigatorUnit.h"

#include "store/VariableManager.h"

namespace dulo {

// Throws ENavigatorAccess naming the class, so it never returns.
void TSingleton::RefuseCreate(const char *className)
{
    throw ENavigatorAccess(QStringLiteral("Access class %1 via Instance only").arg(QLatin1String(className)));
}

TNavigatorItem::TNavigatorItem(const QString &questionNumber, int screenId, const QString &caption)
    : fQuestionNumber(questionNumber), fCaption(caption), fScreenId(screenId)
{
}

// Throws unconditionally: items are made only through the three-argument constructor.
void TNavigatorItem::Create()
{
    throw ENavigatorAccess(QStringLiteral("Use paramaterised constructor for TNavigatorItem.Create only"));
}

QString TNavigatorItem::AsDebugText() const
{
    auto b = [](bool v) { return v ? QStringLiteral("True") : QStringLiteral("False"); };
    // Successive arg calls fill %1 and %2 with number and caption, %3 with the screen id, then %4
    // and %5 with the two flags as True or False.
    return QStringLiteral("fQuestionNumber: '%1'; fCaption: '%2'; fScreenId: %3; fEnabled: %4; fSelected: %5")
        .arg(fQuestionNumber, fCaption)
        .arg(fScreenId)
        .arg(b(fEnabled), b(fSelected));
}

TNavigatorTopic::TNavigatorTopic(const QString &questionNumber, int screenId, const QString &caption)
    : TNavigatorItem(questionNumber, screenId, caption)
{
}

QString TNavigatorTopic::AsDebugText() const
{
    // Wraps the item's own text in parentheses and adds the question count, giving for example
    // "(...); fItems: (Count: 3)".
    return QStringLiteral("(%1); fItems: (Count: %2)").arg(TNavigatorItem::AsDebugText()).arg(fItems.size());
}

int TNavigatorTopic::AddQuestion(const QString &questionNumber, const QString &caption, int screenId)
{
    // The topic owns each question through unique_ptr. The returned value is its index for
    // Question, 0 for the first added. Duplicate numbers and screen ids are accepted.
    fItems.push_back(std::make_unique<TNavigatorItem>(questionNumber, screenId, caption));
    return int(fItems.size()) - 1;
}

// at() throws std::out_of_range for an index outside 0 to QuestionCount() - 1; a negative index
// turns into a huge size_t and throws too.
TNavigatorItem *TNavigatorTopic::Question(int index) const { return fItems.at(size_t(index)).get(); }

// Compares pointers, so only this topic's own questions match, never the topic itself.
bool TNavigatorTopic::Contains(const TNavigatorItem *node) const
{
    for (const auto &q : fItems)
        if (q.get() == node)
            return true;
    return false;
}

// Lets the delegate hand the highlight from an expanded topic to its selected question.
bool TNavigatorTopic::AnyQuestionSelected() const
{
    for (const auto &q : fItems)
        if (q->GetSelected())
            return true;
    return false;
}

TNavigatorTopic *TCustomNavigatorData::AddTopic(const QString &caption, int screenId)
{
    // Topics carry an empty question number, so they are shown by caption only.
    topics_.push_back(std::make_unique<TNavigatorTopic>(QString(), screenId, caption));
    return topics_.back().get();
}

TNavigatorTopic *TCustomNavigatorData::Topic(int index) const { return topics_.at(size_t(index)).get(); }

// Picks the item, topic or question, with the largest screen id not above page, checking each
// topic before its questions. The strict > keeps the first of equal ids, so page 310 yields the
// Pre-filling topic over its Download data question. With the Dulo data, page 3745 gives D2
// (3701). Ids of 0 or less never match, and a page below every id gives null.
TNavigatorItem *TCustomNavigatorData::FindItem(int page) const
{
    TNavigatorItem *candidate = nullptr;
    int best = 0;
    auto consider = [&](TNavigatorItem *node) {
        if (node->GetScreenId() > best && node->GetScreenId() <= page) {
            candidate = node;
            best = node->GetScreenId();
        }
    };
    for (const auto &topic : topics_) {
        consider(topic.get());
        for (int i = 0; i < topic->QuestionCount(); ++i)
            consider(topic->Question(i));
    }
    // The candidate is dropped unless its GetSection() equals page / 100 in integer division, so
    // page 3745 compares with 37.
    if (candidate && candidate->GetSection() != page / 100)
        return nullptr;
    return candidate;
}

TNavigatorTopic *TCustomNavigatorData::FindTopicOf(const TNavigatorItem *node) const
{
    // Checks every topic without stopping, so the last containing topic is returned. A topic
    // passed in itself, or null, gives null.
    TNavigatorTopic *found = nullptr;
    for (const auto &topic : topics_)
        if (topic->Contains(node))
            found = topic.get();
    return found;
}

void TCustomNavigatorData::SetAllSelected(bool v)
{
    // Sets the flag on every topic and on every question.
    for (const auto &topic : topics_) {
        topic->SetSelected(v);
        for (int i = 0; i < topic->QuestionCount(); ++i)
            topic->Question(i)->SetSelected(v);
    }
}

void TCustomNavigatorData::Select(TNavigatorItem *node)
{
    // Clearing comes first, so a null node leaves nothing selected. A question also marks its
    // topic, while a topic marks only itself because FindTopicOf finds nothing for it.
    SetAllSelected(false);
    if (!node)
        return;
    node->SetSelected(true);
    if (TNavigatorTopic *topic = FindTopicOf(node))
        topic->SetSelected(true);
}

namespace {
// The single instance of each data kind, owned here. Resetting one destroys its topics and
// questions, so any tree built from it must be cleared first.
std::unique_ptr<TDuloNavigatorData> duloData;
std::unique_ptr<TWufeNavigatorData> wufeData;
std::unique_ptr<TCGTNavigatorData> cgtData;
std::unique_ptr<TFTBNavigatorData> ftbData;

// Each caption is passed through once when the tables are built and stored; it is not recomputed
// when painted.
QString V(const char *caption) { return TVariableManager::ReplaceVariables(QString::fromUtf8(caption)); }

// One row of a build table: the question number (empty when unnumbered), the caption and the
// screen id.
struct Q {
    const char *number;
    const char *caption;
    int screen;
};

void AddQuestions(TNavigatorTopic *topic, std::initializer_list<Q> questions)
{
    // Adds the rows in table order; numbers are stored as given and captions go through V.
    for (const Q &q : questions)
        topic->AddQuestion(QString::fromUtf8(q.number), V(q.caption), q.screen);
}
}  // namespace

TDuloNavigatorData *TDuloNavigatorData::Instance() { return MakeInstance(duloData); }
void TDuloNavigatorData::ReleaseInstance() { duloData.reset(); }
TWufeNavigatorData *TWufeNavigatorData::Instance() { return MakeInstance(wufeData); }
void TWufeNavigatorData::ReleaseInstance() { wufeData.reset(); }
TCGTNavigatorData *TCGTNavigatorData::Instance() { return MakeInstance(cgtData); }
void TCGTNavigatorData::ReleaseInstance() { cgtData.reset(); }
TFTBNavigatorData *TFTBNavigatorData::Instance() { return MakeInstance(ftbData); }
void TFTBNavigatorData::ReleaseInstance() { ftbData.reset(); }

// Releases all four instances; resetting one that was never created does nothing.
void ReleaseAllNavigatorData()
{
    TDuloNavigatorData::ReleaseInstance();
    TWufeNavigatorData::ReleaseInstance();
    TCGTNavigatorData::ReleaseInstance();
    TFTBNavigatorData::ReleaseInstance();
}

// Some topics share their screen id with their first question, for example 3 with Our commitment
// to you and 310 with Download data, so FindItem resolves those pages to the topic itself.
void TDuloNavigatorData::BuildTopics()
{
    AddQuestions(AddTopic(V("Welcome"), 3), {{"", "Our commitment to you", 3},
                                             {"", "Dulo <@TaxYear> Overview", 5},
                                             {"", "Frequently Asked Questions", 8}});
    AddQuestions(AddTopic(V("Getting started"), 101), {{"", "Messages", 102}});
    AddQuestions(AddTopic(V("Personal details"), 201),
                 {{"", "Change of name", 202},
                  {"", "Current postal address", 203},
                  {"", "Different home address", 204},
                  {"", "Do you have to lodge a tax return?", 205},
                  {"", "Will you need to lodge an Australian tax return in the future?", 218},
                  {"", "Did you have a spouse at any time during <@LastYear>–<@TaxYear_YY>?", 230},
                  {"", "Electronic Funds Transfer", 226},
                  {"", "Consent to repay FAO debt", 228}});
    // Topics added with AddTopic alone have no questions, so the delegate draws them without an
    // arrow.
    AddTopic(V("Alerts service"), 390);
    AddQuestions(AddTopic(V("Pre-filling"), 310),
                 {{"", "Download data", 310}, {"", "Download status", 324}, {"", "Information only data", 360}});
    AddTopic(V("Progressive summary"), 350);
    // Questions 1 and 3 share screen 501, so FindItem prefers the first, Salary or wages, while
    // SelectItemByScreenID leaves the later Employer lump sum payments node current. Numbers 13
    // and 24 repeat, but the captions differ, so their node texts stay distinct for
    // SelectNodeByName.
    AddQuestions(AddTopic(V("Income"), 401),
                 {{"1", "Salary or wages", 501},
                  {"2", "Allowances, earnings, tips, director's fees etc.", 601},
                  {"3", "Employer lump sum payments", 501},
                  {"4", "Employment termination payments (ETP)", 701},
                  {"5", "Australian Government allowances and payments", 801},
                  {"6", "Australian Government pensions and allowances", 901},
                  {"7", "Australian annuities and superannuation income streams", 1001},
                  {"8", "Australian superannuation lump sum payments", 2901},
                  {"9", "Attributed personal services income", 1101},
                  {"10", "Total reportable fringe benefits amounts", 1201},
                  {"11", "Gross interest", 1301},
                  {"12", "Dividends", 1401},
                  {"", "Managed funds", 301},
                  {"13", "Partnerships", 1502},
                  {"13", "Trusts", 1506},
                  {"14", "Personal services income (PSI)", 1601},
                  {"15", "Net income or loss from business", 1701},
                  {"16", "Deferred non-commercial business losses", 1801},
                  {"17", "Net farm management deposits or withdrawals", 1901},
                  {"18", "Capital gains", 2001},
                  {"19", "Foreign entities", 2201},
                  {"20", "Foreign source income and foreign assets or property", 2301},
                  {"21", "Rent", 2401},
                  {"22", "Bonuses from life insurance companies and friendly societies", 2501},
                  {"23", "Forestry managed investment scheme income", 3001},
                  {"24", "Special professional income", 2601},
                  {"24", "Other income", 2603},
                  {"", "Income summary", 2701}});
    AddQuestions(AddTopic(V("Deductions"), 3501),
                 {{"D1", "Work-related car expenses", 3601},
                  {"D2", "Work-related travel expenses", 3701},
                  {"D3", "Work-related clothing, laundry and dry-cleaning expenses", 3801},
                  {"D4", "Work-related self-education expenses", 3901},
                  {"D5", "Other work-related expenses", 4001},
                  {"D6", "Low-value pool deduction", 4101},
                  {"D7", "Interest and dividend deductions", 4201},
                  {"D8", "Gifts or donations", 4301},
                  {"D9", "Cost of managing tax affairs", 4501},
                  {"D10", "Australian film industry incentives", 4601},
                  {"D11", "Deductible amount of UPP of a foreign pension or annuity", 4701},
                  {"D12", "Personal superannuation contributions", 4801},
                  {"D13", "Deduction for project pool", 4901},
                  {"D14", "Forestry managed investment scheme deductions", 5901},
                  {"D15", "Other deductions", 5001},
                  {"L1", "Tax losses of earlier income years", 5101},
                  {"", "Deduction summary", 5201}});
    AddQuestions(AddTopic(V("Tax offsets"), 5401),
                 {{"T1", "Spouse (without dependent child or student), Child-housekeeper or Housekeeper", 5501},
                  {"T2", "Senior Australians", 5601},
                  {"T3", "Pensioner", 5301},
                  {"T4", "Australian superannuation income stream", 5701},
                  {"T5", "Private health insurance", 5801},
                  {"T6", "Baby bonus", 7910},
                  {"T7", "Superannuation contributions on behalf of your spouse", 6101},
                  {"T8", "Zone or overseas forces", 6201},
                  {"T9", "20% tax offset on net medical expenses over the threshold amount", 6301},
                  {"T10", "Parent, spouse's parent or invalid relative", 6401},
                  {"T11", "Landcare and water facility", 6501},
                  {"T12", "Mature age worker - net income from working", 6510},
                  {"T13", "Entrepreneurs tax offset", 6551},
                  {"T14", "Other tax offsets", 6601},
                  {"", "Tax offset summary", 6701}});
    AddQuestions(AddTopic(V("Other Items"), 6801),
                 {{"C1", "Credit for interest on early payments", 6901},
                  {"A1", "Under 18", 7001},
                  {"A2", "Part-year tax-free threshold", 7101},
                  {"A3", "Amount on which family trust distribution tax has been paid", 7201},
                  {"", "Other items summary", 7303}});
    AddQuestions(AddTopic(V("Medicare items"), 7304),
                 {{"M1", "Medicare levy reduction or exemption", 7401},
                  {"M2", "Medicare levy surcharge (MLS)", 7501},
                  {"", "Medicare items summary", 7601}});
    AddTopic(V("Spouse details – married or de facto"), 7701);
    AddTopic(V("Family tax benefit – tax claim"), 7801);
    AddTopic(V("HELP/SFSS"), 7901);
    AddTopic(V("Tax estimate"), 8101);
    AddTopic(V("Printing"), 8103);
    AddTopic(V("Lodgment"), 8201);
}

void TWufeNavigatorData::BuildTopics()
{
    AddQuestions(AddTopic(V("Welcome"), 3), {{"", "Our commitment to you", 3},
                                             {"", "Dulo <@TaxYear> Overview", 5},
                                             {"", "Frequently Asked Questions", 8}});
    // The Cover details topic and its first question share screen 201, so FindItem returns the
    // topic for that page.
    AddQuestions(AddTopic(V("Cover details"), 201), {{"", "Personal details", 201},
                                                     {"", "Change of name", 202},
                                                     {"", "Current postal address", 203},
                                                     {"", "Electronic funds transfer", 204}});
    AddTopic(V("Need to lodge"), 206);
    AddTopic(V("Baby bonus"), 7910);
    AddTopic(V("Printing"), 8101);
    AddTopic(V("Lodgment"), 8201);
}

void TCGTNavigatorData::BuildTopics()
{
    // Only topics are built, none with questions, so no row here shows an arrow; the captions
    // still go through V.
    static const std::initializer_list<Q> topics = {
        {"", "Introduction screen", 2004}, {"", "Unapplied losses", 2005},
        {"", "Ceasing to be a resident", 2088}, {"", "Shares", 2006},
        {"", "Trust information", 2018}, {"", "CGT Trust distributions", 2019},
        {"", "CGT events affecting trusts", 2020}, {"", "Real estate", 2031},
        {"", "Depreciating assets", 2042}, {"", "Personal use or collectable assets", 2052},
        {"", "Other assets not mentioned", 2062}, {"", "Creation of rights", 2072},
        {"", "Other receipts", 2096}, {"", "Manual calculation table", 2101},
        {"", "Application of choices", 2102}};
    for (const Q &t : topics)
        AddTopic(V(t.caption), t.screen);
}

// Adds nothing, so a tree initialised from this data stays empty.
void TFTBNavigatorData::BuildTopics() {}

}  // namespace dulo
