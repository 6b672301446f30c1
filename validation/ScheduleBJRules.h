#pragma once
// Schedule BJ: the payments that make up the interest and dividend
// deductions claimed, one worksheet a payment, and their total against the
// amount claimed.
namespace dulo {

void ValidateScheduleBJ();

}  // namespace dulo
