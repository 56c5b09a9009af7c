/*
 * The print variant of the page-sheet window: it gives the shared sheet window its title, size,
 * button text, printer picture and warning, and sends the prepared sheet to stampaReport.
 */
#include "output/frmstampapagina.h"

#include "printing/stampareport.h"

AspettoFinestra TfrmStampaPagina::aspetto()
{
    AspettoFinestra a{"frmStampaPagina", QStringLiteral(" Stampa documento"), QSize(364, 287),
                      Bordo::FissaProprietario, false};
    return a;
}

TfrmStampaPagina::TfrmStampaPagina(const Contesto &contesto, QWidget *proprietario)
    : FinestraFoglio(contesto, aspetto(),
                     {QStringLiteral("Stampa"), QStringLiteral(":/output/stampante.svg"),
                      QStringLiteral("Attenzione: la stampa non è andata a buon fine.\n\r\n\r"
                                     "Si consiglia di ridurre le dimensioni della foto.")},
                     proprietario)
{
}

// A cancelled dialog or a stopped job is not Fallita, so only a real failure brings the warning.
bool TfrmStampaPagina::esegui(QString &motivo)
{
    return stampaReport(contesto(), this, repDocumento(), nomeStampa(), &motivo, filePdfScritto())
        != EsitoStampa::Fallita;
}
