// MASTERDESK: the masters module, opened by the main menu at FRMMAE.
#include "masters/frmmae.h"
#include "masters/frmmaepuc.h"
#include "platform/objects/library.h"
#include "platform/objects/registrar.h"

TESKAL_LIBRARY_ENTRY() {
  teskal::objects::registrar<FRMMAE>("MASTERDESK", "FRMMAE");
  teskal::objects::registrar<FRMMAEPUC>("MASTERDESK", "FRMMAEPUC");
}
