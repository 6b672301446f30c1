#pragma once
// The pre-fill sections: one per downloaded item, working on the downloaded
// response. The download drives a section through one of two interfaces,
// asked of the section object by cast (a section that offers neither is
// skipped): the full pre-fill interface, or the information-only one of an
// item that writes nothing into the return.
#include <QString>

namespace dulo {

class TRemotable;

// The outcome of applying an item: a failure carries its message and leaves
// the return as it was; the download records the item as a data integrity
// error (status 5).
struct TPrefillApplyResult {
    bool Ok = true;
    QString Error;

    static TPrefillApplyResult Failed(const QString &error) { return {false, error}; }
};

class TPrefillSection {
public:
    virtual ~TPrefillSection() = default;

    // Hands the section the downloaded response (a `PrefillProxyResponse`;
    // not owned: the caller frees it after the section) and clears Changed.
    void SetResponse(const TRemotable *response);

    const TRemotable *Response = nullptr;
    QString ItemId;
    bool Changed = false;
    bool FromQLVService = false;
};

// The pre-fill interface of a section that writes its item into the return.
class IPrefillSection {
public:
    virtual ~IPrefillSection() = default;
    // Writes the item's downloaded data into the return and keeps the raw
    // item in the item's field.
    virtual TPrefillApplyResult Apply() = 0;
    // Removes from the return what an earlier download of this item wrote.
    virtual void RemovePrevious() = 0;
    // The current download of the item against the previous response (none
    // when there is no earlier download): 0, 1, 2, 3 or 5.
    virtual unsigned char IsNewer(const TRemotable *previous) = 0;
    // The item's summary record (see FormatSectionSummary).
    virtual QString Summary() = 0;
};

// The interface of an item that is only shown: its status 0 to 6; a value
// above 6 counts as no data.
class IPrefillInfoSection {
public:
    virtual ~IPrefillInfoSection() = default;
    virtual unsigned char Status() = 0;
};

// The interfaces a section offers; none when it does not offer it.
inline IPrefillSection *AsPrefillSection(TPrefillSection *section)
{
    return dynamic_cast<IPrefillSection *>(section);
}
inline IPrefillInfoSection *AsPrefillInfoSection(TPrefillSection *section)
{
    return dynamic_cast<IPrefillInfoSection *>(section);
}

// The status byte of an information-only item as the download records it:
// values above 6 count as no data.
inline unsigned char InfoSectionStatus(IPrefillInfoSection &section)
{
    const unsigned char status = section.Status();
    return status > 6 ? 0 : status;
}

// The baby bonus item; its downloaded data is kept in field 2393. Apply
// only keeps it; the worksheet is filled when the user takes the data.
class TBabyBonusPrefill : public TPrefillSection, public IPrefillSection {
public:
    TPrefillApplyResult Apply() override;
    // Nothing of an earlier download is written elsewhere in the return.
    void RemovePrevious() override {}
    // Dates are not compared: a baby bonus once kept is not applied again.
    unsigned char IsNewer(const TRemotable *previous) override;
    QString Summary() override;
    // Writes the kept baby bonus data into baby bonus worksheet 1 and ticks
    // check box 2279 when the data fits the user's claim role (field 1494).
    void LoadBabyBonusWorksheet();
};

}  // namespace dulo
