/*
 * The preview variant of the page-sheet window: it gives the shared sheet window its title, size,
 * button text, magnifier picture and warning, and hands the prepared sheet to the preview.
 */
#include "output/frmanteprimapagina.h"

#include "printing/stampareport.h"

AspettoFinestra TfrmAnteprimaPagina::aspetto()
{
    AspettoFinestra a{"frmAnteprimaPagina", QStringLiteral(" Anteprima di stampa"), QSize(364, 287),
                      Bordo::FissaProprietario, false};
    return a;
}

TfrmAnteprimaPagina::TfrmAnteprimaPagina(const Contesto &contesto, QWidget *proprietario)
    : FinestraFoglio(contesto, aspetto(),
                     {QStringLiteral("Mostra anteprima"), QStringLiteral(":/output/lente.svg"),
                      QStringLiteral("Attenzione: la visualizzazione dell'anteprima di stampa non è andata a buon "
                                     "fine.\n\r\n\rSi consiglia di ridurre le dimensioni della foto.")},
                     proprietario)
{
}

// The result is what anteprimaReport returns, which turns false once the view reports a page it
// could not paint.
bool TfrmAnteprimaPagina::esegui(QString &)
{
    return anteprimaReport(contesto(), this, repDocumento(), nomeStampa(), filePdfScritto());
}
