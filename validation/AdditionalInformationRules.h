#pragma once
// The free texts attached to items: every line the lodgment cannot carry is
// reported, and three text lists that hold nothing are emptied.
namespace dulo {

void ValidateAdditionalInformation();

}  // namespace dulo
