// MASTERDESK: the masters module, opened by the main menu at FRMMAE.
#include "masters/frmcoppuc.h"
#include "masters/frmmae.h"
#include "masters/frmmaebarras.h"
#include "masters/frmmaepro.h"
#include "masters/frmmaepro1.h"
#include "masters/frmmaeproy.h"
#include "masters/frmmaepuc.h"
#include "masters/frmmaesuc.h"
#include "masters/frmmaezon.h"
#include "masters/frmpucleg.h"
#include "platform/objects/library.h"
#include "platform/objects/registrar.h"

TESKAL_LIBRARY_ENTRY() {
  teskal::objects::registrar<FRMMAE>("MASTERDESK", "FRMMAE");
  teskal::objects::registrar<teskal::masters::FRMMAEPRO>("MASTERDESK", "FRMMAEPRO");
  teskal::objects::registrar<teskal::masters::FRMMAEPRO1>("MASTERDESK", "FRMMAEPRO1");
  teskal::objects::registrar<teskal::masters::FRMMAEBARRAS>("MASTERDESK", "FRMMAEBARRAS");
  teskal::objects::registrar<FRMMAEPUC>("MASTERDESK", "FRMMAEPUC");
  teskal::objects::registrar<FRMMAESUC>("MASTERDESK", "FRMMAESUC");
  teskal::objects::registrar<FRMMAEZON>("MASTERDESK", "FRMMAEZON");
  teskal::objects::registrar<FRMMAEPROY>("MASTERDESK", "FRMMAEPROY");
  teskal::objects::registrar<FRMMAECEN>("MASTERDESK", "FRMMAECEN");
  teskal::objects::registrar<FRMPUCLEG>("MASTERDESK", "FRMPUCLEG");
  teskal::objects::registrar<FRMCOPPUC>("MASTERDESK", "FRMCOPPUC");
}
