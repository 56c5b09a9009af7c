/*
 * Builds the editor's menu bar from a fixed list of entries, each naming a command by its object
 * name or marking a separator. Names described in comandiDocumenti() are picture commands: each
 * becomes a new action that presses the command, takes its keys from scorciatoieDocumenti() and
 * follows its enabled state. Any other name must already be an action of the window. A name found
 * neither way is warned about and left out, and the rest of the menu is still built.
 */
#include "editor/menudocumenti.h"

#include "app/vistaimmagine.h"
#include "editor/comandidocumenti.h"

#include <QAction>
#include <QEvent>
#include <QKeySequence>
#include <QMenu>
#include <QMenuBar>
#include <QtDebug>

#include <cstring>

namespace {

using M = MenuDocumenti;

// Keeps a picture command's action enabled as the command is.
class StatoComando : public QObject
{
public:
    // Parented to the action, so it is deleted with it; the action starts with the command's
    // current state.
    StatoComando(QWidget *comando, QAction *azione)
        : QObject(azione)
        , m_azione(azione)
    {
        comando->installEventFilter(this);
        azione->setEnabled(comando->isEnabled());
    }

protected:
    // Returns false so the command still handles every event it filters; only EnabledChange is
    // acted on.
    bool eventFilter(QObject *oggetto, QEvent *evento) override
    {
        if (evento->type() == QEvent::EnabledChange)
            m_azione->setEnabled(static_cast<QWidget *>(oggetto)->isEnabled());
        return false;
    }

private:
    QAction *m_azione;
};

// Linear search by name; nullptr when the name is not a described picture command.
const DescrizioneComando *descrizione(const char *nome)
{
    for (const DescrizioneComando &c : comandiDocumenti())
        if (std::strcmp(c.nome, nome) == 0)
            return &c;
    return nullptr;
}

QAction *azionePerComando(QWidget *finestra, const char *nome)
{
    const QString oggetto = QString::fromLatin1(nome);
    if (const DescrizioneComando *d = descrizione(nome)) {
        // A described name with no such picture in the window yields nullptr, so the entry is
        // warned about and skipped.
        auto *comando = finestra->findChild<VistaImmagine *>(oggetto);
        if (!comando)
            return nullptr;
        auto *azione = new QAction(QString::fromUtf8(d->testo), finestra);
        // Drops the three-letter prefix, e.g. "btnCaricaFoto" becomes "mnuCaricaFoto".
        azione->setObjectName(QStringLiteral("mnu") + oggetto.mid(3));
        azione->setShortcut(tastiComando(nome));
        // The keys work anywhere in the window, not only while the menu or picture has focus.
        azione->setShortcutContext(Qt::WindowShortcut);
        // Through the command itself: the same checks and messages as a click.
        QObject::connect(azione, &QAction::triggered, comando, &VistaImmagine::premi);
        new StatoComando(comando, azione);
        return azione;
    }
    // Names that are not picture commands must already exist as QAction children; nullptr
    // otherwise.
    return finestra->findChild<QAction *>(oggetto);
}

} // namespace

const std::vector<VoceMenuDocumenti> &vociMenuDocumenti()
{
    // Order here is order on screen; a null command is a separator.
    static const std::vector<VoceMenuDocumenti> voci{
        {M::Archivio, "cmdNuovo"},
        {M::Archivio, "cmdDuplica"},
        {M::Archivio, "cmdSalva"},
        {M::Archivio, "cmdFile"},
        {M::Archivio, nullptr},
        {M::Archivio, "cmdAnteprima"},
        {M::Archivio, "cmdStampa"},
        {M::Archivio, nullptr},
        {M::Archivio, "cmdEsporta"},
        {M::Archivio, "actEsportaPdf"},
        {M::Archivio, nullptr},
        {M::Archivio, "cmdEsci"},

        {M::Pagina, "btnCaricaFoto"},
        {M::Pagina, "btnSalvaFoto"},
        {M::Pagina, "btnCancFoto"},
        {M::Pagina, "btnZoomFoto"},
        {M::Pagina, nullptr},
        {M::Pagina, "actAcquisisci"},
        {M::Pagina, "actAcquisisciPagine"},
        {M::Pagina, "actImportaPagine"},
        {M::Pagina, nullptr},
        {M::Pagina, "actRiconosciTesto"},
        {M::Pagina, "actRiconosciArchivio"},
        {M::Pagina, nullptr},
        {M::Pagina, "cmdSlideshow"},

        {M::Cerca, "cmdTrova"},
        {M::Cerca, "cmdDaCompletare"},
        {M::Cerca, "actCercaNelTesto"},
        {M::Cerca, "actSfoglia"},
        {M::Cerca, nullptr},
        {M::Cerca, "cmdPrimo"},
        {M::Cerca, "cmdIndietro"},
        {M::Cerca, "cmdAvanti"},
        {M::Cerca, "cmdUltimo"},

        {M::Aiuto, "cmdGuida"},
        {M::Aiuto, "actManuale"},
        {M::Aiuto, nullptr},
        {M::Aiuto, "actInformazioni"},
    };
    return voci;
}

namespace {

// Alt with the marked letter opens a menu; Aiuto takes its second, the
// first being Archivio's.
struct Menu {
    const char *titolo;
    const char *nome;
};
// Indexed by int(MenuDocumenti), so this order must match the enum's values.
constexpr Menu kMenu[] = {
    {"&Archivio", "mnuArchivio"},
    {"&Pagina", "mnuPagina"},
    {"&Cerca", "mnuCerca"},
    {"A&iuto", "mnuAiuto"},
};

} // namespace

QString titoloMenuDocumenti(MenuDocumenti menu)
{
    // The accelerator mark is removed, e.g. "A&iuto" gives "Aiuto".
    return QString::fromLatin1(kMenu[int(menu)].titolo).remove(QLatin1Char('&'));
}

QMenuBar *creaMenuDocumenti(QWidget *finestra)
{
    auto *barra = new QMenuBar(finestra);
    barra->setObjectName(QStringLiteral("mnuDocumenti"));
    barra->setAccessibleName(QStringLiteral("Barra dei menu"));
    QList<QMenu *> menu;
    // One menu per kMenu entry in the same order, so menu.at(int(v.menu)) finds the entry's menu.
    for (const Menu &m : kMenu) {
        menu.append(barra->addMenu(QString::fromLatin1(m.titolo)));
        menu.last()->setObjectName(QString::fromLatin1(m.nome));
    }
    for (const VoceMenuDocumenti &v : vociMenuDocumenti()) {
        QMenu *m = menu.at(int(v.menu));
        if (!v.comando) {
            m->addSeparator();
        } else if (QAction *azione = azionePerComando(finestra, v.comando)) {
            m->addAction(azione);
        } else {
            qWarning("Velmora: comando del menu non trovato: %s", v.comando);
        }
    }
    return barra;
}

QKeySequence tastiComando(const char *comando)
{
    // The first matching entry wins; keys are parsed as portable text, and an empty sequence means
    // none.
    for (const ScorciatoiaComando &s : scorciatoieDocumenti())
        if (std::strcmp(s.comando, comando) == 0)
            return QKeySequence(QString::fromLatin1(s.tasti), QKeySequence::PortableText);
    return QKeySequence();
}

QString suggerimentoComando(const QString &testo, const QKeySequence &tasti)
{
    if (tasti.isEmpty())
        return testo;
    // E.g. "Trova" with Ctrl+F gives "Trova (Ctrl+F)", the keys written as the platform shows
    // them.
    return QStringLiteral("%1 (%2)").arg(testo, tasti.toString(QKeySequence::NativeText));
}
