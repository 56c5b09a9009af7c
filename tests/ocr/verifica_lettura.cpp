// Measures the page text recognition on pictures made outside the program,
// for scripts/check-testo.sh and scripts/bench.sh:
//
//   verifica_lettura pagina IMMAGINE
//       reads one picture as the editor's command does (decode, recognise,
//       the three fields) and prints the text
//   verifica_lettura qualita CARTELLA...
//       each IMMAGINE.{png,jpg} of each folder beside its IMMAGINE.txt:
//       character error rate of the folder beside the tesseract command's
//       (IMMAGINE.tesseract.txt, when there), whether the incipit's first
//       five words and the language are right, page by page; the words
//       listed in IMMAGINE.parole (a hyphen-cut word, a tab, the phrase
//       around it) searched in an index of what was read
//   verifica_lettura archivio CARTELLA NOME CONTEGGIO THREADS
//       reads a whole archive's scans into a fresh index, prints seconds
//   verifica_lettura ricerca CORPUS PAGINE
//       fills an index with PAGINE pages of words drawn from the text file
//       CORPUS and an archive of as many records, then times word and phrase
//       searches as the window's click runs them, beside the first way of
//       searching; prints the size per page
#include "ocr/indicetesti.h"
#include "ocr/letturaarchivio.h"
#include "ocr/letturatesto.h"
#include "ocr/riconoscitore.h"
#include "search/frmcercatesto.h"
#include "search/rigariepilogo.h"
#include "storage/archiviopagine.h"
#include "storage/schedapagina.h"

#include "support/supporto.h"

#include <QCoreApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QHash>
#include <QApplication>
#include <QImageReader>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QLabel>
#include <QSqlDatabase>
#include <QSqlQuery>
#include <QRandomGenerator>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QTextStream>

#include <algorithm>
#include <cstdio>
#include <vector>

namespace {

QTextStream out(stdout);

QString normale(const QString &t)
{
    return t.simplified();
}

int distanza(const QString &a, const QString &b)
{
    std::vector<int> riga(size_t(b.size()) + 1);
    for (int j = 0; j <= b.size(); ++j)
        riga[size_t(j)] = j;
    for (int i = 1; i <= a.size(); ++i) {
        int diagonale = riga[0];
        riga[0] = i;
        for (int j = 1; j <= b.size(); ++j) {
            const int sopra = riga[size_t(j)];
            riga[size_t(j)] = std::min({riga[size_t(j)] + 1, riga[size_t(j - 1)] + 1,
                                        diagonale + (a.at(i - 1) == b.at(j - 1) ? 0 : 1)});
            diagonale = sopra;
        }
    }
    return riga[size_t(b.size())];
}

QStringList primeParole(const QString &t, int n)
{
    return normale(t).split(QLatin1Char(' '), Qt::SkipEmptyParts).mid(0, n);
}

int pagina(const QString &percorso)
{
    const QImage immagine = QImageReader(percorso).read();
    Riconoscitore motore;
    const EsitoLettura esito = motore.leggi(immagine);
    if (!esito.letto()) {
        out << esito.messaggio << Qt::endl;
        return 1;
    }
    const CampiLettura campi = campiDaTesto(esito.testo);
    out << esito.testo << "--\n" << campi.incipit << '\n' << campi.righe << ' ' << campi.lingua << Qt::endl;
    return 0;
}

QString leggiTesto(const QString &percorso)
{
    QFile f(percorso);
    return f.open(QIODevice::ReadOnly) ? QString::fromUtf8(f.readAll()) : QString();
}

QString percento(qint64 errori, qint64 caratteri)
{
    return QString::number(caratteri ? 100.0 * double(errori) / double(caratteri) : 0, 'f', 2) + QLatin1Char('%');
}

int qualita(const QStringList &cartelle)
{
    Riconoscitore motore;
    int pagineTotali = 0;
    int incipitGiusti = 0;
    // The hyphen-cut words of the pages that list them, searched in an index
    // of what the program read: each word alone and the phrase around it.
    QTemporaryDir indiceDir;
    IndiceTesti indice(IndiceTesti::percorsoIn(indiceDir.path() + QLatin1Char('/')));
    int parole = 0;
    int paroleTrovate = 0;
    int frasiTrovate = 0;
    QStringList tabella;
    for (const QString &c : cartelle) {
        const QDir dir(c);
        qint64 errori = 0;
        qint64 erroriComando = 0;
        qint64 caratteri = 0;
        qint64 caratteriComando = 0;
        int lingueGiuste = 0;
        int rilette = 0;
        int inUnBlocco = 0;
        const QStringList immagini = dir.entryList({QStringLiteral("*.png"), QStringLiteral("*.jpg")}, QDir::Files,
                                                   QDir::Name);
        for (const QString &nome : immagini) {
            const QString base = QFileInfo(nome).completeBaseName();
            const QString vero = leggiTesto(dir.filePath(base + QStringLiteral(".txt")));
            if (vero.isEmpty())
                continue;
            const QStringList righe = vero.split(QLatin1Char('\n'));
            // First line: the language; the rest: the text on the page.
            const QString lingua = righe.value(0);
            const QString testoVero = normale(righe.mid(1).join(QLatin1Char('\n')));
            QElapsedTimer tempo;
            tempo.start();
            const EsitoLettura esito = motore.leggi(QImageReader(dir.filePath(nome)).read());
            const qint64 ms = tempo.elapsed();
            const QString letto = normale(esito.testo);
            const int d = distanza(testoVero, letto);
            errori += d;
            caratteri += testoVero.size();
            // The tesseract command's reading of the same picture, when the
            // script made one.
            const QString comando = dir.filePath(base + QStringLiteral(".tesseract.txt"));
            QString cerComando = QStringLiteral("-");
            if (QFileInfo::exists(comando)) {
                const int dc = distanza(testoVero, normale(leggiTesto(comando)));
                erroriComando += dc;
                caratteriComando += testoVero.size();
                cerComando = percento(dc, testoVero.size());
            }
            const bool incipit = primeParole(incipitDaTesto(esito.testo), 5) == primeParole(testoVero, 5);
            const bool linguaGiusta = linguaDiTesto(esito.testo) == lingua;
            incipitGiusti += incipit ? 1 : 0;
            lingueGiuste += linguaGiusta ? 1 : 0;
            rilette += motore.ultimaRiletta() ? 1 : 0;
            inUnBlocco += motore.ultimaInUnBlocco() ? 1 : 0;
            ++pagineTotali;
            out << "  " << dir.dirName() << '/' << nome << "  CER " << percento(d, testoVero.size()) << "  comando "
                << cerComando << "  incipit " << (incipit ? "ok" : "NO") << "  lingua " << (linguaGiusta ? "ok" : "NO")
                << "  righe " << righeDiTesto(esito.testo) << "  fiducia " << motore.ultimaConfidenza()
                << (motore.ultimaRiletta() ? "  riletta" : "") << (motore.ultimaInUnBlocco() ? "  un blocco" : "")
                << "  ms " << ms << Qt::endl;
            if (!incipit)
                out << "    atteso: " << primeParole(testoVero, 5).join(' ') << "\n    letto:  "
                    << primeParole(incipitDaTesto(esito.testo), 5).join(' ') << Qt::endl;
            const QString tagli = leggiTesto(dir.filePath(base + QStringLiteral(".parole")));
            if (tagli.isEmpty())
                continue;
            indice.scriviPagina(QStringLiteral("Prova"), pagineTotali, esito.testo, QString());
            for (const QString &t : tagli.split(QLatin1Char('\n'), Qt::SkipEmptyParts)) {
                const QString parola = t.section(QLatin1Char('\t'), 0, 0);
                const QString frase = QLatin1Char('"') + t.section(QLatin1Char('\t'), 1) + QLatin1Char('"');
                auto trova = [&](const QString &richiesta) {
                    for (const IndiceTesti::Trovata &p : indice.cerca(QStringLiteral("Prova"), richiesta))
                        if (p.posizione == pagineTotali)
                            return true;
                    out << "    non trovata: " << richiesta << Qt::endl;
                    return false;
                };
                ++parole;
                paroleTrovate += trova(parola) ? 1 : 0;
                frasiTrovate += trova(frase) ? 1 : 0;
            }
        }
        const QString riga =
            QStringLiteral("| %1 | %2 | %3 | %4 | %5 | %6 | %7 |")
                .arg(dir.dirName(), -16)
                .arg(immagini.size(), 6)
                .arg(percento(errori, caratteri), 8)
                .arg(caratteriComando ? percento(erroriComando, caratteriComando) : QStringLiteral("-"), 9)
                .arg(QStringLiteral("%1/%2").arg(lingueGiuste).arg(immagini.size()), 6)
                .arg(rilette, 7)
                .arg(inUnBlocco, 9);
        tabella.append(riga);
        out << "SET " << dir.dirName() << "  pagine " << immagini.size() << "  CER " << percento(errori, caratteri)
            << "  comando " << (caratteriComando ? percento(erroriComando, caratteriComando) : QStringLiteral("-"))
            << "  lingua giusta " << lingueGiuste << '/' << immagini.size() << Qt::endl;
    }
    out << "\n| set              | pagine |      CER | tesseract | lingua | rilette | un blocco |\n"
        << "|------------------|--------|----------|-----------|--------|---------|-----------|\n"
        << tabella.join(QLatin1Char('\n')) << Qt::endl;
    out << "INCIPIT prime cinque parole giuste " << incipitGiusti << '/' << pagineTotali << Qt::endl;
    if (parole > 0)
        out << "PAROLE SPEZZATE A CAPO trovate " << paroleTrovate << '/' << parole << ", frasi attorno trovate "
            << frasiTrovate << '/' << parole << Qt::endl;
    return 0;
}

int archivio(const QString &cartella, const QString &nome, int conteggio, int threads)
{
    QTemporaryDir indiceDir;
    IndiceTesti indice(IndiceTesti::percorsoIn(indiceDir.path() + QLatin1Char('/')));
    LetturaArchivio lettura(indice, cartella, nome, conteggio, threads);
    QElapsedTimer tempo;
    tempo.start();
    QObject::connect(&lettura, &LetturaArchivio::finita, qApp, [&](bool completa, const QString &m) {
        out << "pagine " << lettura.lette() << "  secondi " << QString::number(tempo.elapsed() / 1000.0, 'f', 2)
            << (completa ? "" : "  INCOMPLETA ") << m << Qt::endl;
        qApp->quit();
    });
    lettura.avvia();
    return qApp->exec();
}

// A record with every descriptive field full, accents included.
TSchedaPagina schedaPiena(int p, const QStringList &parole)
{
    TSchedaPagina s = schedaVuota();
    for (int c = 0; c < kCampiDescrittivi; ++c) {
        QString t;
        for (int k = 0; t.size() < infoCampo(Campo(c)).capacita; ++k)
            t += parole.at((p * 31 + c * 7 + k) % parole.size()) + QStringLiteral(" è ");
        impostaCampo(s, Campo(c), t);
    }
    impostaCampo(s, Campo::PagNum, QString::number(p));
    return s;
}

// The search as it was first written, kept to be timed beside the window's:
// pages numbered as they came, the archive and position in their own
// columns, the context of every match made before ordering and cutting the
// list at 10,000, and every listed record read.
struct RicercaPrima {
    QSqlDatabase db;
    explicit RicercaPrima(const QString &percorso)
        : db(QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), QStringLiteral("prima")))
    {
        db.setDatabaseName(percorso);
        db.open();
        QSqlQuery(db).exec(QStringLiteral("CREATE TABLE pagine (id INTEGER PRIMARY KEY, archivio TEXT NOT NULL, "
                                          "posizione INTEGER NOT NULL, firma TEXT NOT NULL, "
                                          "UNIQUE (archivio, posizione))"));
        QSqlQuery(db).exec(QStringLiteral("CREATE VIRTUAL TABLE testi USING fts5(testo, "
                                          "tokenize = 'unicode61 remove_diacritics 2')"));
    }
    void scrivi(const QVector<IndiceTesti::Pagina> &pagine)
    {
        db.transaction();
        QSqlQuery riga(db);
        QSqlQuery testo(db);
        riga.prepare(QStringLiteral("INSERT INTO pagine (archivio, posizione, firma) VALUES ('Grande', ?, ?)"));
        testo.prepare(QStringLiteral("INSERT INTO testi (rowid, testo) VALUES (?, ?)"));
        for (const IndiceTesti::Pagina &p : pagine) {
            riga.addBindValue(p.posizione);
            riga.addBindValue(p.firma);
            riga.exec();
            testo.addBindValue(riga.lastInsertId());
            testo.addBindValue(p.testo);
            testo.exec();
        }
        db.commit();
    }
    int clic(const QString &parole, const QString &archivio, QListWidget &lista)
    {
        lista.clear();
        QSqlQuery q(db);
        q.setForwardOnly(true);
        q.prepare(QStringLiteral("SELECT p.posizione, snippet(testi, 0, '«', '»', '…', 12) FROM testi "
                                 "JOIN pagine p ON p.id = testi.rowid "
                                 "WHERE testi MATCH ? AND p.archivio = ? ORDER BY p.posizione LIMIT ?"));
        q.addBindValue(richiestaTestuale(parole));
        q.addBindValue(QStringLiteral("Grande"));
        q.addBindValue(10000);
        q.exec();
        TArchivioPagine a;
        a.ApriArchivio(archivio, TArchivioPagine::Accesso::Lettura);
        while (q.next())
            lista.addItem(RigaRiepilogo(a.LeggiScheda(q.value(0).toInt())) + QStringLiteral("   ") +
                          q.value(1).toString().simplified());
        lista.viewport()->repaint();
        return lista.count();
    }
};

double mediana(std::vector<double> tempi)
{
    std::sort(tempi.begin(), tempi.end());
    return tempi[tempi.size() / 2];
}

// An index of `pagine` pages of words drawn from the text file `corpus` and
// an archive of as many full records; then each search as the window's
// click runs it (search, records read, list shown), beside the first way.
int ricerca(const QString &corpus, int pagine)
{
    QFile f(corpus);
    if (!f.open(QIODevice::ReadOnly))
        return 1;
    static const QRegularExpression nonParole(QStringLiteral("[^\\p{L}']+"));
    const QStringList parole = QString::fromUtf8(f.readAll()).split(nonParole, Qt::SkipEmptyParts);
    QTemporaryDir dir;
    const QString cartella = dir.path() + QLatin1Char('/');
    const QString percorso = IndiceTesti::percorsoIn(cartella);
    const QString archivio = cartella + QStringLiteral("Grande.kpx");
    {
        QFile a(archivio);
        a.open(QIODevice::WriteOnly);
        for (int p = 1; p <= pagine; ++p) {
            const TSchedaPagina s = schedaPiena(p, parole);
            a.write(reinterpret_cast<const char *>(&s), kDimensioneScheda);
        }
    }
    RicercaPrima prima(cartella + QStringLiteral("prima.db"));
    QElapsedTimer tempo;
    tempo.start();
    {
        IndiceTesti indice(percorso);
        QRandomGenerator caso(26);
        QVector<IndiceTesti::Pagina> blocco;
        for (int p = 1; p <= pagine; ++p) {
            // A page of about 300 words: runs of the corpus from random places,
            // so phrases stay real phrases.
            QString testo;
            while (testo.size() < 1800) {
                const int da = int(caso.bounded(qMax(1, int(parole.size()) - 40)));
                testo += parole.mid(da, 30).join(QLatin1Char(' ')) + QLatin1Char('\n');
            }
            blocco.append({p, testo, QString::number(p)});
            if (blocco.size() == 2000 || p == pagine) {
                // Pages are read on several threads and saved one by one:
                // their order in the file is not the order of positions.
                std::shuffle(blocco.begin(), blocco.end(), caso);
                indice.scriviPagine(QStringLiteral("Grande"), blocco);
                prima.scrivi(blocco);
                blocco.clear();
            }
        }
    }
    out << "riempimento " << pagine << " pagine  secondi " << QString::number(tempo.elapsed() / 1000.0, 'f', 1)
        << "  byte per pagina " << QFileInfo(percorso).size() / pagine << Qt::endl;
    TfrmCercaTesto finestra(contestoDiProva());
    finestra.impostaArchivio(cartella, archivio, QStringLiteral("Grande"));
    finestra.show();
    QListWidget listaPrima;
    listaPrima.resize(finestra.lstRecords->size());
    listaPrima.show();
    const QStringList richieste = {QStringLiteral("citta"), QStringLiteral("amore"), QStringLiteral("e"),
                                   QStringLiteral("ufficio lavoro"), QStringLiteral("\"il mare\""),
                                   QStringLiteral("perché così"), QStringLiteral("zuzzurellone")};
    for (const QString &r : richieste) {
        std::vector<double> dopo;
        std::vector<double> primaTempi;
        int primaRighe = 0;
        for (int k = 0; k < 5; ++k) {
            finestra.txtParole->setText(r);
            tempo.restart();
            finestra.btnCerca->click();
            finestra.lstRecords->viewport()->repaint();
            dopo.push_back(tempo.nsecsElapsed() / 1e6);
            // The first way is slow enough for three runs.
            if (k < 3) {
                tempo.restart();
                primaRighe = prima.clic(r, archivio, listaPrima);
                primaTempi.push_back(tempo.nsecsElapsed() / 1e6);
            }
        }
        out << "ricerca " << r << "  righe " << finestra.lstRecords->count() << "  (" << finestra.lblTrovate->text()
            << ")  ms mediana " << QString::number(mediana(dopo), 'f', 1) << "  prima: righe " << primaRighe
            << "  ms mediana " << QString::number(mediana(primaTempi), 'f', 1) << Qt::endl;
    }

    // Long requests, typed or pasted: the window's click alone, three runs
    // (VELMORA_BENCH_PAROLE_LUNGHE_RUNS), goal <= 1 s each.
    QHash<QString, int> frequenze;
    for (const QString &w : parole)
        ++frequenze[w.toLower()];
    QStringList comuni = frequenze.keys();
    std::sort(comuni.begin(), comuni.end(), [&frequenze](const QString &a, const QString &b) {
        return frequenze.value(a) != frequenze.value(b) ? frequenze.value(a) > frequenze.value(b) : a < b;
    });
    comuni = comuni.mid(0, kMassimoParole);
    const QList<std::pair<QString, QString>> lunghe = {
        {QStringLiteral("300 volte \"a\""), QStringLiteral("a ").repeated(300)},
        {QStringLiteral("2.000 volte \"a\""), QStringLiteral("a ").repeated(2000)},
        {QStringLiteral("1.000 parole di prosa"), parole.mid(parole.size() / 2, 1000).join(QLatin1Char(' '))},
        {QStringLiteral("le %1 parole più comuni").arg(kMassimoParole), comuni.join(QLatin1Char(' '))},
        {QStringLiteral("le %1 parole più comuni in frase").arg(kMassimoParole),
         QLatin1Char('"') + comuni.join(QLatin1Char(' ')) + QLatin1Char('"')},
        {QStringLiteral("campo pieno (32.767 caratteri) di prosa"),
         parole.mid(0, 8000).join(QLatin1Char(' ')).left(32767)}};
    const int giri = qEnvironmentVariableIsSet("VELMORA_BENCH_PAROLE_LUNGHE_RUNS")
        ? qMax(1, qEnvironmentVariableIntValue("VELMORA_BENCH_PAROLE_LUNGHE_RUNS"))
        : 3;
    for (const auto &[nome, r] : lunghe) {
        std::vector<double> dopo;
        for (int k = 0; k < giri; ++k) {
            finestra.txtParole->setText(r);
            tempo.restart();
            finestra.btnCerca->click();
            finestra.lstRecords->viewport()->repaint();
            dopo.push_back(tempo.nsecsElapsed() / 1e6);
        }
        out << "ricerca lunga: " << nome << " (" << r.size() << " caratteri)  righe " << finestra.lstRecords->count()
            << "  (" << finestra.lblTrovate->text() << ")  ms mediana " << QString::number(mediana(dopo), 'f', 1)
            << Qt::endl;
    }
    return 0;
}

} // namespace

int main(int argc, char **argv)
{
    QApplication app(argc, argv);
    const QStringList a = app.arguments();
    const QString modo = a.value(1);
    if (modo == QLatin1String("pagina") && a.size() == 3)
        return pagina(a.at(2));
    if (modo == QLatin1String("qualita") && a.size() >= 3)
        return qualita(a.mid(2));
    if (modo == QLatin1String("archivio") && a.size() == 6)
        return archivio(a.at(2), a.at(3), a.at(4).toInt(), a.at(5).toInt());
    if (modo == QLatin1String("ricerca") && a.size() == 4)
        return ricerca(a.at(2), a.at(3).toInt());
    std::fprintf(stderr, "uso: verifica_lettura pagina|qualita|archivio|ricerca ...\n");
    return 2;
}
