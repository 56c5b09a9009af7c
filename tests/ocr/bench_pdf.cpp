// The searchable PDF of an archive already read, for scripts/bench-pdf.sh:
//
//   bench_pdf prepara CARTELLA NOME CONTEGGIO
//       reads the scans NOME_Foto_1..CONTEGGIO.jpg of the program folder
//       CARTELLA into its text index, as the archive's reading does
//   bench_pdf esporta CARTELLA NOME CONTEGGIO PDF
//       exports them as the command does (the kept words from the index,
//       then the PDF); prints the pages read again, which must be none
#include "ocr/indicetesti.h"
#include "ocr/letturaarchivio.h"
#include "ocr/pdfricercabile.h"
#include "storage/fotopagina.h"

#include <QCoreApplication>
#include <QEventLoop>
#include <QTextStream>

#include <cstdio>

namespace {

int prepara(const QString &cartella, const QString &nome, int conteggio)
{
    IndiceTesti indice(IndiceTesti::percorsoIn(cartella));
    LetturaArchivio lettura(indice, cartella, nome, conteggio);
    QEventLoop attesa;
    bool completa = false;
    QObject::connect(&lettura, &LetturaArchivio::finita, &attesa, [&](bool c, const QString &) {
        completa = c;
        attesa.quit();
    });
    lettura.avvia();
    attesa.exec();
    return completa ? 0 : 1;
}

int esporta(const QString &cartella, const QString &nome, int conteggio, const QString &pdf)
{
    QVector<PaginaPdf> pagine;
    {
        IndiceTesti indice(IndiceTesti::percorsoIn(cartella));
        const QHash<int, IndiceTesti::ParolePagina> tenute = indice.parole(nome);
        for (int p = 1; p <= conteggio; ++p) {
            const IndiceTesti::ParolePagina t = tenute.value(p);
            pagine.append({percorsoFotoPagina(cartella, nome, QString::number(p)), QStringLiteral("%1 - Pagina").arg(p),
                           p, t.firma, t.parole});
        }
    }
    EsportazionePdf esportazione(pagine, nome, pdf);
    QEventLoop attesa;
    bool riuscita = false;
    QObject::connect(&esportazione, &EsportazionePdf::finita, &attesa, [&](bool r, const QString &) {
        riuscita = r;
        attesa.quit();
    });
    esportazione.avvia();
    attesa.exec();
    QTextStream(stdout) << "pages read again: " << esportazione.lette().size() << '\n';
    return riuscita ? 0 : 1;
}

} // namespace

int main(int argc, char **argv)
{
    QCoreApplication app(argc, argv);
    const QStringList a = app.arguments();
    if (a.size() == 5 && a.at(1) == QLatin1String("prepara"))
        return prepara(a.at(2), a.at(3), a.at(4).toInt());
    if (a.size() == 6 && a.at(1) == QLatin1String("esporta"))
        return esporta(a.at(2), a.at(3), a.at(4).toInt(), a.at(5));
    std::fputs("usage: bench_pdf prepara CARTELLA NOME CONTEGGIO | esporta CARTELLA NOME CONTEGGIO PDF\n", stderr);
    return 2;
}
