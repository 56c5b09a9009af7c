/*
 * Binds the two scanner commands to actions and runs them. A single page only goes back to the
 * screen through fotoAcquisita. A bundle first checks the fields a save requires, then builds a
 * PilaPagine over the open archive's folder, path and name, and hands it each sheet the
 * acquisition window pulls in. After the window closes, and only if acquisition started, it waits
 * under a progress window for the readings still owed. It then merges the window's summary with
 * the stack's count and first position into one message.
 */
#include "commands/scannerdocumenti.h"

#include "app/contesto.h"
#include "app/lavorolungo.h"
#include "commands/azionicomandi.h"
#include "commands/paginepacco.h"
#include "commands/pilapagine.h"
#include "document/documentoarchivio.h"
#include "document/salvataggio.h"
#include "scanner/frmacquisisci.h"

ComandiScanner::ComandiScanner(DocumentoArchivio &documento, const Contesto &contesto, QWidget *finestra)
    : QObject(finestra)
    , m_documento(documento)
    , m_contesto(contesto)
    , m_finestra(finestra)
{
    // The table is static, so it is built once for every instance; each entry pairs an action
    // name, label and key with the member it runs.
    static const DescrizioneAzione<ComandiScanner> comandi[] = {
        {"actAcquisisci", "Acquisisci dallo scanner...", "Ctrl+Shift+A", &ComandiScanner::acquisisciPagina},
        {"actAcquisisciPagine", "Acquisisci più pagine...", "Ctrl+Shift+P", &ComandiScanner::acquisisciPagine},
    };
    m_azioni = creaAzioni(this, m_contesto, comandi);
}

void ComandiScanner::acquisisciPagina()
{
    TfrmAcquisisci finestra(m_contesto, m_finestra);
    // A cancelled window or an empty picture emits nothing.
    if (finestra.exec() != QDialog::Accepted || finestra.immagine().isNull())
        return;
    emit fotoAcquisita(finestra.immagine());
}

// The fields a save would refuse to store without are refused here too,
// before any sheet is pulled in.
void ComandiScanner::acquisisciPagine()
{
    const ValoriScheda valori = m_documento.valoriSchermo();
    if (const CampoObbligatorio *mancante = primoObbligatorioMancante(valori.testi)) {
        m_contesto.avviso(mancante->avviso);
        emit campoMancante(mancante->campo);
        return;
    }
    PilaPagine pila({m_documento.cartella(), m_documento.percorso(), m_documento.nome()}, valori, true,
                    m_contesto.chiamateDisco());
    TfrmAcquisisci finestra(m_contesto, m_finestra);
    finestra.impostaPacco([&](const QImage &pagina, int foglio) {
        // Each sheet goes in with an empty byte array, its picture and a label such as "Foglio 3".
        // The stored position and any error go back to the window.
        const EsitoPaginaPacco esito = pila.archivia({QByteArray(), pagina, QStringLiteral("Foglio %1").arg(foglio)});
        return PaginaSalvata{esito.posizione, esito.errore};
    });
    finestra.impostaRiepilogoAlChiamante();
    finestra.exec();
    // With no sheet ever pulled in there is nothing to wait for and no message.
    if (!finestra.acquisizioneAvviata())
        return;
    {
        // The sheets stored are finished whole, their text included, unless
        // the user will not wait: then at the next opening of the archive.
        LavoroLungo lavoro(m_finestra, QStringLiteral("Riconoscimento del testo"),
                           QStringLiteral("Riconoscimento del testo delle pagine acquisite: %1 di %2"),
                           pila.daLeggere(), m_contesto.attesaLavoroLungo());
        // The block ends the LavoroLungo before the summary is shown; a false from avanza leaves
        // the remaining readings owed.
        pila.attendi([&lavoro](int lette) { return lavoro.avanza(lette); });
    }
    RiepilogoPacco r = finestra.riepilogoPacco();
    // The stack's count and first position replace the window's; with nothing stored, prima
    // becomes 0.
    r.salvate = pila.riepilogo().archiviate;
    r.prima = pila.riepilogo().prima.value_or(0);
    const QString testo = testoRiepilogoPacco(r, pila);
    // Any irregular scanner ending, or any message from the stack, turns the summary into an
    // error.
    if (riepilogoRegolare(r) && pila.messaggio().isEmpty())
        m_contesto.informazione(testo);
    else
        m_contesto.errore(testo);
}

QString testoRiepilogoPacco(const RiepilogoPacco &r, const PilaPagine &pila)
{
    QString testo = testoRiepilogo(r);
    // The readings sentence appears only when a page was stored, and the stack's message whenever
    // there is one, each after a blank line.
    if (r.salvate > 0)
        testo += QStringLiteral("\r\n\r\n") + testoLetture(pila.riepilogo());
    if (!pila.messaggio().isEmpty())
        testo += QStringLiteral("\r\n\r\n") + pila.messaggio();
    return testo;
}
