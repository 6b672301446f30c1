#pragma once
// The program's network part: duloNetwork.so in the program's own folder,
// loaded on the first transfer and kept for the rest of the run, so that
// start-up never loads Qt Network, TLS and what they pull in.
#include "online/network/NetworkLink.h"

#include <QString>

namespace dulo {

// The file name of the network part.
inline constexpr char kNetworkPartFile[] = "duloNetwork.so";

// The loaded network part; on the first call it is checked (see
// CheckOwnCodeFile: no other user could have put it there or changed it) and
// loaded. Null, with `why` set to a sentence for the user, when it is
// missing, refused, does not load or lacks its entry point; the next call
// tries again.
net::INetworkLink *NetworkPart(QString &why);

// Tests only: looks for the network part in `folder` instead of the
// program's folder (empty: the program's folder again) and forgets the part
// found so far, so that the next transfer checks and loads afresh.
void SetNetworkPartFolderForTests(const QString &folder);

}  // namespace dulo
