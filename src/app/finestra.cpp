/*
 * Shared window behaviour. applicaAspetto sets the name, title, flags, size and background of each
 * window. ComportamentoFinestra holds the placement and way-out logic that FinestraPermanente (a
 * top-level QWidget) and FinestraDialogo (a modal QDialog) both use by forwarding their
 * visibility, show, hide, close and key events to it. A fixed window is centred twice: before it
 * first appears and again after it is shown, once its frame is known. FormShow runs only when the
 * program shows the window.
 */
#include "app/finestra.h"

#include "app/accessibilita.h"
#include "app/protezioneclic.h"
#include "app/vistaimmagine.h"

#include <QAbstractButton>
#include <QApplication>
#include <QCloseEvent>
#include <QGridLayout>
#include <QGuiApplication>
#include <QKeyEvent>
#include <QLinearGradient>
#include <QScreen>

void applicaAspetto(QWidget *finestra, const AspettoFinestra &aspetto)
{
    // A running number makes the order in which windows were made visible
    // from outside (the first one made is the main window).
    static int contatore = 0;
    // Pre-increment, so the first window made gets 1.
    finestra->setProperty("ordineCreazione", ++contatore);
    finestra->setObjectName(QString::fromLatin1(aspetto.nome));
    finestra->setWindowTitle(aspetto.titolo);

    // Keeps only the window type bits and drops earlier hints before adding the chosen ones.
    Qt::WindowFlags flags = finestra->windowFlags() & Qt::WindowType_Mask;
    if (aspetto.pulsantiTitolo) {
        flags |= Qt::WindowTitleHint | Qt::WindowSystemMenuHint | Qt::WindowMinMaxButtonsHint
            | Qt::WindowCloseButtonHint;
    } else {
        // CustomizeWindowHint with only the title hint asks for a title bar without buttons.
        flags |= Qt::CustomizeWindowHint | Qt::WindowTitleHint;
    }
    finestra->setWindowFlags(flags);

    if (aspetto.bordo == Bordo::Massimizzata) {
        finestra->resize(aspetto.client);
        finestra->setWindowState(Qt::WindowMaximized);
    } else {
        // Only maximised windows may be resized; every other window keeps its client size.
        finestra->setFixedSize(aspetto.client);
    }

    // ObjectMode stretches the gradient over whatever size the window has.
    QLinearGradient sfumatura(0, 0, 0, 1);
    sfumatura.setCoordinateMode(QGradient::ObjectMode);
    sfumatura.setColorAt(0, aspetto.sfondoAlto);
    sfumatura.setColorAt(1, aspetto.sfondoBasso);
    QPalette p = finestra->palette();
    p.setBrush(QPalette::Window, QBrush(sfumatura));
    finestra->setPalette(p);
    // Without auto-fill the palette's Window brush would not be painted.
    finestra->setAutoFillBackground(true);
}

void centra(QWidget *finestra, Bordo bordo)
{
    // A maximised window is never moved.
    if (bordo == Bordo::Massimizzata)
        return;
    QRect area;
    QWidget *proprietario = finestra->parentWidget();
    // The owner is used only when asked for, present and visible; otherwise the window's own
    // screen, or the primary one.
    if (bordo == Bordo::FissaProprietario && proprietario && proprietario->isVisible()) {
        area = proprietario->frameGeometry();
    } else {
        QScreen *schermo = finestra->screen() ? finestra->screen() : QGuiApplication::primaryScreen();
        // With no screen at all the window stays where it is.
        if (!schermo)
            return;
        area = schermo->availableGeometry();
    }
    // move() places the frame: centre the frame, whose margins are known
    // once the window has been shown.
    QRect r(QPoint(0, 0), finestra->frameGeometry().size());
    // For an area of 1920x1080 and a frame of 420x450, the top-left lands near (750, 315).
    r.moveCenter(area.center());
    finestra->move(r.topLeft());
}

QWidget *creaPannello(QWidget *finestra, const QSize &dimensione, const QString &nome)
{
    auto *pannello = new QWidget(finestra);
    pannello->setObjectName(nome);
    pannello->setFixedSize(dimensione);
    // The zero-margin grid and AlignCenter keep the fixed-size panel in the middle when the window
    // is larger, as when maximised.
    auto *layout = new QGridLayout(finestra);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(pannello, 0, 0, Qt::AlignCenter);
    return pannello;
}

ComportamentoFinestra::ComportamentoFinestra(const AspettoFinestra &aspetto)
    : m_bordo(aspetto.bordo)
    , m_pulsantiTitolo(aspetto.pulsantiTitolo)
{
    ProtezioneClic::installa();
    Accessibilita::installa();
}

void ComportamentoFinestra::primaDiMostrare(QWidget *finestra, bool visibile) const
{
    // Centres only on the change from hidden to visible; hiding or re-showing a visible window
    // does not move it.
    if (visibile && !finestra->isVisible())
        centra(finestra, m_bordo);
}

bool ComportamentoFinestra::dopoMostrata(QWidget *finestra, QShowEvent *evento) const
{
    centra(finestra, m_bordo);
    // A spontaneous show comes from the window system, for example restoring a minimised window,
    // so FormShow is skipped.
    return !evento->spontaneous();
}

void ComportamentoFinestra::impostaUscita(std::initializer_list<QWidget *> comandi)
{
    // Replaces any earlier list; the QPointers let a destroyed command be skipped later.
    m_uscita.clear();
    for (QWidget *comando : comandi)
        m_uscita.append(comando);
}

namespace {

// What a click on a command does; each kind of command checks by itself
// that it could be clicked now.
void premi(QWidget *comando)
{
    if (auto *pulsante = qobject_cast<QAbstractButton *>(comando))
        pulsante->click();
    else if (auto *immagine = qobject_cast<VistaImmagine *>(comando))
        immagine->premi();
}

} // namespace

QWidget *ComportamentoFinestra::uscita(const QWidget *finestra) const
{
    for (const QPointer<QWidget> &comando : m_uscita) {
        // isVisibleTo checks visibility within the window, so it works while the window itself is
        // still hidden.
        if (comando && comando->isVisibleTo(finestra))
            return comando;
    }
    return nullptr;
}

bool ComportamentoFinestra::chiusuraRifiutata(QWidget *finestra, QCloseEvent *evento) const
{
    // Windows with a close box, and closes the program asks for itself, go through unchanged.
    if (m_pulsantiTitolo || !evento->spontaneous())
        return false;
    // The close is refused even when no way-out command is on screen.
    evento->ignore();
    // Queued: the command may close this very window, which the toolkit
    // does not allow while the close request is under way.
    if (QWidget *comando = uscita(finestra))
        QMetaObject::invokeMethod(comando, [comando] { premi(comando); }, Qt::QueuedConnection);
    return true;
}

bool ComportamentoFinestra::esciConEscape(QWidget *finestra) const
{
    if (m_pulsantiTitolo)
        return false;
    esciComunque(finestra);
    return true;
}

void ComportamentoFinestra::esciComunque(QWidget *finestra) const
{
    const QWidget *modale = QApplication::activeModalWidget();
    // A dialog is its own active modal widget, so it still passes; a question open over the window
    // stops it.
    if (modale && modale != finestra->window())
        return;
    if (QWidget *comando = uscita(finestra))
        premi(comando);
}

void ComportamentoFinestra::dopoNascosta() const
{
    // Only non-spontaneous hides get here, as both hideEvent overrides check.
    ProtezioneClic::finestraNascosta();
}

FinestraPermanente::FinestraPermanente(const AspettoFinestra &aspetto, QWidget *parent)
    : QWidget(parent, Qt::Window)
    , m_comportamento(aspetto)
{
    applicaAspetto(this, aspetto);
}

void FinestraPermanente::mostra()
{
    // A maximised window is shown maximised; every other kind is shown at its fixed size, centred
    // by setVisible.
    if (bordo() == Bordo::Massimizzata)
        showMaximized();
    else
        show();
    raise();
    activateWindow();
}

void FinestraPermanente::setVisible(bool visibile)
{
    m_comportamento.primaDiMostrare(this, visibile);
    // Centring first means the window's first frame already appears in the middle.
    QWidget::setVisible(visibile);
}

void FinestraPermanente::showEvent(QShowEvent *evento)
{
    QWidget::showEvent(evento);
    if (m_comportamento.dopoMostrata(this, evento))
        FormShow();
}

void FinestraPermanente::hideEvent(QHideEvent *evento)
{
    QWidget::hideEvent(evento);
    // A spontaneous hide, such as minimising, does not count as the window hiding.
    if (!evento->spontaneous())
        m_comportamento.dopoNascosta();
}

void FinestraPermanente::closeEvent(QCloseEvent *evento)
{
    if (m_comportamento.chiusuraRifiutata(this, evento))
        return;
    evento->accept();
    // FormClose runs only for closes that are accepted.
    FormClose();
}

void FinestraPermanente::keyPressEvent(QKeyEvent *evento)
{
    // Auto-repeat is ignored, so holding Escape runs the way out once; esciComunque works whether
    // or not the window has title buttons.
    if (m_escape && evento->key() == Qt::Key_Escape && !evento->isAutoRepeat()) {
        evento->accept();
        m_comportamento.esciComunque(this);
        return;
    }
    QWidget::keyPressEvent(evento);
}

FinestraDialogo::FinestraDialogo(const AspettoFinestra &aspetto, QWidget *proprietario)
    : QDialog(proprietario)
    , m_comportamento(aspetto)
{
    applicaAspetto(this, aspetto);
    setModal(true);
    setSizeGripEnabled(false);
}

void FinestraDialogo::setVisible(bool visibile)
{
    m_comportamento.primaDiMostrare(this, visibile);
    QDialog::setVisible(visibile);
}

void FinestraDialogo::showEvent(QShowEvent *evento)
{
    QDialog::showEvent(evento);
    if (m_comportamento.dopoMostrata(this, evento))
        FormShow();
}

void FinestraDialogo::hideEvent(QHideEvent *evento)
{
    QDialog::hideEvent(evento);
    if (!evento->spontaneous())
        m_comportamento.dopoNascosta();
}

void FinestraDialogo::closeEvent(QCloseEvent *evento)
{
    if (m_comportamento.chiusuraRifiutata(this, evento))
        return;
    // Accepted closes get QDialog's own handling.
    QDialog::closeEvent(evento);
}

void FinestraDialogo::keyPressEvent(QKeyEvent *evento)
{
    const int tasto = evento->key();
    // Taken only by dialogs without title buttons; the others keep QDialog's usual Escape
    // handling.
    if (tasto == Qt::Key_Escape && m_comportamento.esciConEscape(this)) {
        evento->accept();
        return;
    }
    // Enter belongs to the fields (Enter chaining), never to a default button.
    if (tasto == Qt::Key_Return || tasto == Qt::Key_Enter) {
        evento->accept();
        return;
    }
    QDialog::keyPressEvent(evento);
}
