#pragma once
// The built-in lists (industry codes, screen configuration, help mapping,
// occupation codes) sit in a static library, so their resources are
// registered explicitly before first use.
namespace dulo {

void InitListResources();

}  // namespace dulo
