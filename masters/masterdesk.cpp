// MASTERDESK: the masters module, opened by the main menu at FRMMAE.
#include "masters/frmmae.h"
#include "masters/frmmaebarras.h"
#include "masters/frmmaecom.h"
#include "masters/frmmaecomf.h"
#include "masters/frmmaecomi.h"
#include "masters/frmmaepro.h"
#include "masters/frmmaepro1.h"
#include "masters/frmmaepuc.h"
#include "masters/frmtributaria.h"
#include "masters/frmtricta.h"
#include "masters/frmtriref.h"
#include "masters/tarifa_impuesto.h"
#include "platform/objects/library.h"
#include "platform/objects/registrar.h"

// Ties each form class to the library name and the text name it is asked for by, so a caller can
// open a form without compiling against its type. The strings are a contract that the compiler
// can't check: a class renamed in C++ must keep its text name, and a misspelt one shows up when
// somebody tries to open the form.
TESKAL_LIBRARY_ENTRY() {
  teskal::objects::registrar<FRMMAE>("MASTERDESK", "FRMMAE");
  teskal::objects::registrar<FRMMAEPUC>("MASTERDESK", "FRMMAEPUC");
  // The text name carries no namespace, although these classes live in teskal::masters and the two
  // above in the global one.
  teskal::objects::registrar<teskal::masters::FRMMAECOM>("MASTERDESK", "FRMMAECOM");
  teskal::objects::registrar<teskal::masters::FRMMAECOMF>("MASTERDESK", "FRMMAECOMF");
  teskal::objects::registrar<teskal::masters::FRMMAECOMI>("MASTERDESK", "FRMMAECOMI");
  teskal::objects::registrar<teskal::masters::FRMMAEIVA>("MASTERDESK", "FRMMAEIVA");
  teskal::objects::registrar<teskal::masters::FRMMAEICO>("MASTERDESK", "FRMMAEICO");
  teskal::objects::registrar<teskal::masters::FRMMAETRIBUTO>("MASTERDESK", "FRMMAETRIBUTO");
  teskal::objects::registrar<teskal::masters::FRMTRIBUTARIA>("MASTERDESK", "FRMTRIBUTARIA");
  teskal::objects::registrar<teskal::masters::FRMTRICTA>("MASTERDESK", "FRMTRICTA");
  teskal::objects::registrar<teskal::masters::FRMTRIREF>("MASTERDESK", "FRMTRIREF");
  teskal::objects::registrar<teskal::masters::FRMMAEPRO>("MASTERDESK", "FRMMAEPRO");
  teskal::objects::registrar<teskal::masters::FRMMAEPRO1>("MASTERDESK", "FRMMAEPRO1");
  teskal::objects::registrar<teskal::masters::FRMMAEBARRAS>("MASTERDESK", "FRMMAEBARRAS");
}
