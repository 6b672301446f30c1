#pragma once
// The pre-fill sections: one per downloaded item, working on the downloaded
// response. Only the baby bonus section's worksheet loading is here so far.
#include <QString>

namespace dulo {

class PrefillProxyResponse;

class TPrefillSection {
public:
    virtual ~TPrefillSection() = default;

    // Hands the section the downloaded response (not owned: the caller frees
    // it after the section) and clears Changed.
    void SetResponse(const PrefillProxyResponse *response);

    const PrefillProxyResponse *Response = nullptr;
    QString ItemId;
    bool Changed = false;
    bool FromQLVService = false;
};

// The baby bonus item; its downloaded data is kept in field 2393.
class TBabyBonusPrefill : public TPrefillSection {
public:
    // Nothing of an earlier download is written elsewhere in the return.
    void RemovePrevious() {}
    // Writes the kept baby bonus data into baby bonus worksheet 1 and ticks
    // check box 2279 when the data fits the user's claim role (field 1494).
    void LoadBabyBonusWorksheet();
};

}  // namespace dulo
