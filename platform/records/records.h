#pragma once
// Everything a module needs to declare and bind shared records.

#include "platform/records/decimal.h"
#include "platform/records/fields.h"
#include "platform/records/record.h"
