#pragma once
// A scanned product text taken apart into product code, batch and expiry date
// (yyyymmdd). Nothing is refused: the caller then checks the product code.
// Application identifiers are known by position only: "01" the 14-digit
// trade item number, "10" the batch, "17" the expiry date yymmdd (century
// "20", and a day "00" read as "28").

#include "platform/records/fields.h"

// A GS1 text without separators: "01" + item, then "10" + 6-character batch
// or "17" + date at position 17, then "10" + 10-character batch or "17" +
// date at position 25. Without "01" the first 20 characters are the code.
void VALBARRA(const teskal::records::Text<100>& barras, teskal::records::Text<30>& codigo,
              teskal::records::Text<30>& lote, teskal::records::Digits<8>& vence);

// A text that begins with the degree sign, which is dropped from `barras`.
// Longer than 20 characters: the ")" form (")01(item)10(batch)17(yymmdd",
// day kept as read) or the fixed-position form. Otherwise the dash form
// "code-batch-yyyymmdd": dots are taken out of the code, and without an
// 8-digit date the expiry date is today.
void VALBARRAQUOV(teskal::records::Text<100>& barras, teskal::records::Text<30>& codigo,
                  teskal::records::Text<30>& lote, teskal::records::Digits<8>& vence);
