#include "commands/comandiimporta.h"

#include "app/contesto.h"
#include "commands/azionicomandi.h"
#include "commands/pilapagine.h"
#include "document/documentoarchivio.h"
#include "document/salvataggio.h"
#include "import/sorgentefile.h"

#include <QWidget>

ComandiImporta::ComandiImporta(DocumentoArchivio &documento, const Contesto &contesto, QWidget *finestra)
    : QObject(finestra)
    , m_documento(documento)
    , m_contesto(contesto)
    , m_finestra(finestra)
{
    static const DescrizioneAzione<ComandiImporta> comandi[] = {
        {"actImportaPagine", "Importa pagine da file...", "Ctrl+Shift+I", &ComandiImporta::importaPagine},
    };
    m_azioni = creaAzioni(this, m_contesto, comandi);
}

void ComandiImporta::importaPagine()
{
    RichiestaFile richiesta;
    richiesta.modo = RichiestaFile::ApriPiu;
    richiesta.titolo = QStringLiteral("Selezionare i file o la cartella delle pagine da importare.");
    richiesta.filtri = filtriFormatiLeggibili(true);
    const QStringList scelti = m_contesto.scegliFileOCartella(m_finestra, richiesta);
    if (!scelti.isEmpty())
        importa(scelti);
}

// The fields a save would refuse to store without are refused here too,
// before any file is opened, as for a feeder bundle.
std::optional<RiepilogoPila> ComandiImporta::importa(const QStringList &percorsi)
{
    if (const CampoObbligatorio *mancante = primoObbligatorioMancante(m_documento.valoriSchermo().testi)) {
        m_contesto.avviso(mancante->avviso);
        emit campoMancante(mancante->campo);
        return std::nullopt;
    }
    // Each page is read for its own fields, so the JPEGs come decoded: the
    // decoding of one runs while the page before is read.
    SorgenteFile sorgente(percorsi, true);
    const RiepilogoPila riepilogo = archiviaPagine(m_documento, m_contesto, m_finestra, sorgente, true);
    if (riepilogo.prima && riepilogo.ultima)
        emit pagineImportate(*riepilogo.prima, *riepilogo.ultima);
    return riepilogo;
}
