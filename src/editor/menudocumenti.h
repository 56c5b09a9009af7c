#pragma once

#include <QString>

#include <vector>

class QKeySequence;
class QMenuBar;
class QWidget;

// The editor's menu bar: every command of the window under four menus, in
// the order of vociMenuDocumenti(). An entry names a command by its object
// name, which is all it takes to add one:
//   - a picture command of the window ("cmdSalva"): the menu makes an action
//     of it, with the command's name, its key (scorciatoieDocumenti) and its
//     enabled state, which runs it as a click does;
//   - an action of the window's commands ("actAcquisisci"): the very same
//     action, text and key included.
// A null name is a separator.
enum class MenuDocumenti { Archivio, Pagina, Cerca, Aiuto };

struct VoceMenuDocumenti {
    MenuDocumenti menu;
    const char *comando;
};

const std::vector<VoceMenuDocumenti> &vociMenuDocumenti();

// The menu's title as the bar shows it, without the mnemonic's '&'.
QString titoloMenuDocumenti(MenuDocumenti menu);

// Builds the bar for a window whose picture commands and actions already
// exist (as its children). An entry whose command cannot be found is left
// out with a warning.
QMenuBar *creaMenuDocumenti(QWidget *finestra);

// The key of a picture command (empty when it has none), in portable text.
QKeySequence tastiComando(const char *comando);

// A picture command's tooltip: its name and, when it has one, its key as
// the toolkit writes it ("Salva scheda (Ctrl+S)").
QString suggerimentoComando(const QString &testo, const QKeySequence &tasti);
