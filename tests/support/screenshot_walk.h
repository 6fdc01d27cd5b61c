#pragma once

// Helpers for the screenshot walks on the real windows: a window's picture
// saved and checked, a step run when a called window comes up, and a
// person's typing and clicking.

#include <gtest/gtest.h>

#include <QAbstractItemView>
#include <QApplication>
#include <QComboBox>
#include <QEventLoop>
#include <QMenu>
#include <QMenuBar>
#include <QMessageBox>
#include <QObject>
#include <QPointer>
#include <QStringList>
#include <QTableView>
#include <QTest>
#include <QWidget>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "platform/forms/form.h"
#include "platform/qt/application.h"
#include "platform/qt/form_window.h"
#include "platform/qt/qt_backend.h"
#include "platform/qt/screenshot.h"
#include "tests/support/screenshot_test.h"

namespace teskal::testing {

// Saves the window's picture under `nombre` once it has settled, and checks it is drawn.
inline void guardar(QWidget* w, const char* nombre) {
  QTest::qWait(150);
  EXPECT_TRUE(qt::saveScreenshot(w, shot(nombre))) << nombre;
  expectPicture(shot(nombre));
}

// Hands `alFrente` each window that comes to the front while it lives: the
// one the program waits on (the active modal window, or with `emergentes` the
// open pop-up menu). The toolkit tells: every window shown or hidden has the
// front looked at once that show is done, from the event loop the program
// then waits in, the window's pending lists copied in first, so a window is
// met however slowly the machine runs. A
// window that is in front already is met at the next turn of the event loop;
// one that comes back to the front (a box over it closed) is met again, but
// not while its own call is running.
class AlFrente : public QObject {
 public:
  explicit AlFrente(std::function<void(QWidget*)> alFrente, bool emergentes = false)
      : alFrente_(std::move(alFrente)), emergentes_(emergentes) {
    qt::application();
    qApp->installEventFilter(this);
    mirarLuego();
  }
  ~AlFrente() override { detener(); }
  AlFrente(const AlFrente&) = delete;
  AlFrente& operator=(const AlFrente&) = delete;

  // Nothing more is handed on, from now.
  void detener() {
    if (!activo_) return;
    activo_ = false;
    qApp->removeEventFilter(this);
  }
  // Handed on again, the window in front now included.
  void reanudar() {
    if (activo_) return;
    activo_ = true;
    visto_ = nullptr;
    qApp->installEventFilter(this);
    mirarLuego();
  }

 protected:
  bool eventFilter(QObject* o, QEvent* e) override {
    if ((e->type() == QEvent::Show || e->type() == QEvent::Hide) && o->isWidgetType() &&
        static_cast<QWidget*>(o)->isWindow())
      mirarLuego();
    return false;
  }

 private:
  // Queued: a window's show event comes before the toolkit counts it as
  // modal or as the pop-up, and before the loop that waits on it runs.
  void mirarLuego() { QMetaObject::invokeMethod(this, &AlFrente::mirar, Qt::QueuedConnection); }

  void mirar() {
    if (!activo_) return;
    QWidget* w =
        emergentes_ ? QApplication::activePopupWidget() : QApplication::activeModalWidget();
    if (!w || !w->isVisible() || w == visto_) return;
    for (const auto& e : enCurso_)
      if (e == w) return;
    visto_ = w;
    enCurso_.emplace_back(w);
    // Met as a person meets it, showing what its form holds: the lists and
    // grid rows a window copies in at a later turn of the event loop.
    if (auto* ventana = qobject_cast<qt::FormWindow*>(w)) ventana->flush();
    alFrente_(w);
    std::erase_if(enCurso_, [w](const QPointer<QWidget>& e) { return !e || e == w; });
  }

  std::function<void(QWidget*)> alFrente_;
  bool emergentes_;
  bool activo_ = true;
  QPointer<QWidget> visto_;
  std::vector<QPointer<QWidget>> enCurso_;
};

// Waits, the program running, until `w` shows, or its window closes first:
// as the toolkit tells it, by their show and hide. True when it showed.
inline bool esperarQueSeVea(QWidget* w) {
  if (w->isVisible()) return true;
  QPointer<QWidget> control = w, ventana = w->window();
  if (!ventana->isVisible()) return false;
  QEventLoop bucle;
  struct Vigia : QObject {
    QPointer<QWidget> control, ventana;
    QEventLoop* bucle;
    bool eventFilter(QObject* o, QEvent* e) override {
      if ((o == control && e->type() == QEvent::Show) ||
          (o == ventana && e->type() == QEvent::Hide))
        QMetaObject::invokeMethod(bucle, &QEventLoop::quit, Qt::QueuedConnection);
      return false;
    }
  } vigia;
  vigia.control = control;
  vigia.ventana = ventana;
  vigia.bucle = &bucle;
  control->installEventFilter(&vigia);
  ventana->installEventFilter(&vigia);
  QObject::connect(ventana, &QObject::destroyed, &bucle, &QEventLoop::quit);
  bucle.exec();
  return control && control->isVisible();
}

// Runs `paso` once, when a called window of that form is the modal one up.
class AlAbrirse {
 public:
  AlAbrirse(const std::string& forma, std::function<void(qt::FormWindow*)> paso)
      : frente_([this, forma, paso = std::move(paso)](QWidget* v) {
          auto* w = qobject_cast<qt::FormWindow*>(v);
          if (hecho_ || !w || w->form().name() != forma) return;
          hecho_ = true;
          frente_.detener();
          paso(w);
        }) {}
  bool hecho() const { return hecho_; }

 private:
  bool hecho_ = false;
  AlFrente frente_;
};

// The real windows' backend of a walk that notes every message box it meets
// and answers its questions with `respuesta` (forms::mb::kYes or kNo).
class AvisosAnotados : public qt::QtBackend {
 public:
  explicit AvisosAnotados(int respuesta) : respuesta_(respuesta) {}
  std::vector<std::string> mensajes;
  int msgBox(const std::string& text, const std::string&, int style) override {
    mensajes.push_back(text);
    return forms::mb::buttons(style) == forms::mb::kYesNo ? respuesta_ : forms::mb::kOk;
  }

 private:
  int respuesta_;
};

// Accepts every message box that comes up while it lives, keeping its text.
class AceptarMensajes {
 public:
  AceptarMensajes()
      : frente_([this](QWidget* w) {
          auto* box = qobject_cast<QMessageBox*>(w);
          if (!box) return;
          textos.push_back(box->text().toStdString());
          box->accept();
        }) {}
  void detener() { frente_.detener(); }
  std::vector<std::string> textos;

 private:
  AlFrente frente_;
};

// The open form of that name, if any.
inline std::shared_ptr<forms::Form> formaAbierta(const std::string& nombre) {
  for (const auto& f : forms::openForms())
    if (f->name() == nombre) return f;
  return nullptr;
}

// Runs `paso` once, when a called window of that form is the modal one up;
// the step leaves by closing it, and a step cut short by a failure has it
// closed here, so the walk goes on to its end.
class AlAbrirseYCerrar : public AlAbrirse {
 public:
  AlAbrirseYCerrar(const std::string& forma, std::function<void(qt::FormWindow*)> paso)
      : AlAbrirse(forma, [forma, paso](qt::FormWindow* w) {
          paso(w);
          if (auto f = formaAbierta(forma)) {
            ADD_FAILURE() << forma << " stayed open";
            f->close();
          }
        }) {}
};

// A person clicks into the box, types over what it holds and, when asked,
// presses Enter.
inline void escribir(qt::FormWindow* w, const char* caja, const std::string& texto,
                     bool enter = true) {
  QWidget* e = w->widgetOf(caja);
  ASSERT_NE(e, nullptr) << caja;
  QTest::mouseClick(e, Qt::LeftButton);
  // Once the box shows its plain text for editing, what it holds is replaced.
  QTest::qWait(50);
  QTest::keyClick(e, Qt::Key_A, Qt::ControlModifier);
  // A letter beyond ASCII (á, Ñ) as the key event of a Spanish keyboard.
  for (const QChar c : QString::fromStdString(texto)) {
    if (c.unicode() < 0x80)
      QTest::keyClick(e, c.toLatin1());
    else
      QTest::sendKeyEvent(QTest::Click, e, Qt::Key_unknown, QString(c), Qt::NoModifier);
  }
  if (enter) QTest::keyClick(e, Qt::Key_Return);
}

inline void pulsar(qt::FormWindow* w, const char* boton) {
  QWidget* b = w->widgetOf(boton);
  ASSERT_NE(b, nullptr) << boton;
  QTest::mouseClick(b, Qt::LeftButton);
}

// The list's item that starts with `prefijo`, picked as a person does: the
// list dropped and the item clicked.
inline void elegirEnLista(qt::FormWindow* w, const char* lista, const std::string& prefijo) {
  QTest::qWait(100);  // the window shows what the form just filled
  auto* box = qobject_cast<QComboBox*>(w->widgetOf(lista));
  ASSERT_NE(box, nullptr) << lista;
  const auto& c = w->form().combo(lista);
  int i = 0;
  while (i < c.listCount() && c.list(i).rfind(prefijo, 0) != 0) ++i;
  ASSERT_LT(i, c.listCount()) << lista << " has no " << prefijo;
  box->showPopup();
  QAbstractItemView* vista = box->view();
  ASSERT_TRUE(QTest::qWaitForWindowExposed(vista->window()));
  const QModelIndex item = vista->model()->index(i, 0);
  vista->scrollTo(item);
  QTest::mouseClick(vista->viewport(), Qt::LeftButton, {}, vista->visualRect(item).center());
  QTest::qWait(50);
  ASSERT_EQ(c.text().rfind(prefijo, 0), 0u) << lista << ": " << c.text();
}

inline QTableView* tablaDe(qt::FormWindow* w, const char* grilla) {
  return qobject_cast<QTableView*>(w->widgetOf(grilla));
}

// A cell clicked; grid row 1 is the view's first row.
inline void clicCelda(qt::FormWindow* w, const char* grilla, int fila, int col,
                      bool doble = false) {
  QTest::qWait(100);
  QTableView* tabla = tablaDe(w, grilla);
  ASSERT_NE(tabla, nullptr) << grilla;
  const QPoint centro = tabla->visualRect(tabla->model()->index(fila - 1, col)).center();
  QTest::mouseClick(tabla->viewport(), Qt::LeftButton, {}, centro);
  if (doble) QTest::mouseDClick(tabla->viewport(), Qt::LeftButton, {}, centro);
}

// A cell typed over: the cell chosen, the figure typed, Enter.
inline void escribirCelda(qt::FormWindow* w, const char* grilla, int fila, int col,
                          const std::string& texto) {
  clicCelda(w, grilla, fila, col);
  // The first key opens the cell's editor, which takes the rest.
  const QString teclas = QString::fromStdString(texto);
  QTest::keyClicks(tablaDe(w, grilla), teclas.left(1));
  QTest::qWait(50);
  QWidget* editor = QApplication::focusWidget();
  ASSERT_NE(editor, nullptr);
  QTest::keyClicks(editor, teclas.mid(1));
  QTest::keyClick(editor, Qt::Key_Return);
}

// An item of a menu of the window's bar, clicked as a person does.
inline void elegirMenu(qt::FormWindow* w, const QString& menu, const QString& item) {
  QMenuBar* bar = w->menuBar();
  ASSERT_NE(bar, nullptr);
  QAction* titulo = nullptr;
  for (QAction* a : bar->actions())
    if (a->text() == menu) titulo = a;
  ASSERT_NE(titulo, nullptr) << menu.toStdString();
  QTest::mouseClick(bar, Qt::LeftButton, {}, bar->actionGeometry(titulo).center());
  QMenu* lista = titulo->menu();
  ASSERT_TRUE(QTest::qWaitForWindowExposed(lista));
  for (QAction* a : lista->actions())
    if (a->text().section('\t', 0, 0) == item) {
      QTest::mouseClick(lista, Qt::LeftButton, {}, lista->actionGeometry(a).center());
      return;
    }
  lista->close();
  ADD_FAILURE() << item.toStdString() << " is not in " << menu.toStdString();
}

// The pop-up menu a right click on the box opens, and the item at the end of
// `ruta` clicked, through the submenus before it.
inline void menuContextual(qt::FormWindow* w, const char* caja, const QStringList& ruta) {
  QWidget* e = w->widgetOf(caja);
  ASSERT_NE(e, nullptr) << caja;
  bool elegido = false;
  qsizetype paso = 0;
  // The menu runs its own loop inside the click: each menu of the path is
  // met as it opens, and the click returns once the item was chosen or the
  // menu closed.
  AlFrente menus(
      [&](QWidget* v) {
        auto* menu = qobject_cast<QMenu*>(v);
        if (!menu || elegido) return;
        for (QAction* a : menu->actions())
          if (a->text() == ruta[paso]) {
            ++paso;
            elegido = paso == ruta.size();
            QTest::mouseClick(menu, Qt::LeftButton, {}, menu->actionGeometry(a).center());
            return;
          }
        menu->close();
      },
      true);
  QTest::mouseClick(e, Qt::RightButton, {}, e->rect().center());
  EXPECT_TRUE(elegido) << ruta.join(" > ").toStdString();
}
inline void menuContextual(qt::FormWindow* w, const char* caja, const QString& item) {
  menuContextual(w, caja, QStringList{item});
}

}  // namespace teskal::testing
