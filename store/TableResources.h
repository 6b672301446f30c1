#pragma once
// The built-in tables of the store (error codes...) sit in a static library,
// so their resources are registered explicitly before first use.
namespace dulo {

void InitTableResources();

}  // namespace dulo
