/*
 * Creates the single leafing command. When triggered, it opens TfrmSfoglia over the window, hands
 * it the document, and sends the record chosen there to DocumentoArchivio::mostraPosizione.
 */
#include "commands/comandisfoglia.h"

#include "app/finestra.h"
#include "commands/azionicomandi.h"
#include "document/documentoarchivio.h"
#include "search/frmsfoglia.h"

ComandiSfoglia::ComandiSfoglia(DocumentoArchivio &documento, const Contesto &contesto, QWidget *finestra)
    : QObject(finestra)
    , m_documento(documento)
    , m_contesto(contesto)
    , m_finestra(finestra)
{
    static const DescrizioneAzione<ComandiSfoglia> comandi[] = {
        {"actSfoglia", "Sfoglia le pagine...", "Ctrl+Shift+G", &ComandiSfoglia::sfoglia},
    };
    m_azioni = creaAzioni(this, m_contesto, comandi);
}

void ComandiSfoglia::sfoglia()
{
    apriDialogo<TfrmSfoglia>(m_contesto, m_finestra, [this](TfrmSfoglia &d) {
        d.impostaDocumento(m_documento);
        // The dialog is the sender, so Qt drops this connection when the dialog is destroyed.
        connect(&d, &TfrmSfoglia::schedaScelta, &m_documento, &DocumentoArchivio::mostraPosizione);
    });
}
