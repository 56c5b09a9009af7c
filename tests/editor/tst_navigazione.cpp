/*
 * Tests moving between records in the documents editor. passoNavigazione is tested as a function:
 * from a direction, the shown position text and the record count, it chooses whether to show a
 * position, do nothing, or report an empty archive, and sometimes clears the position. The four
 * arrow commands that apply such a step are tested on screen. Each test function gets a reopened
 * editor in init(), writes the archive it needs and clicks the arrow pictures. It checks the
 * messages logged by RegistroMessaggi, the position label, the fields and the picture. The cases
 * include an empty or missing file, a folder in the file's place, a file shortened under the shown
 * record, a read-only file, a flag of neither value and scans belonging to another archive.
 */
#include "editor/frmdocumenti.h"
#include "document/navigazione.h"
#include "storage/archiviopagine.h"

#include "support/documenti_supporto.h"
#include "support/immagini_supporto.h"
#include "support/percorsi_supporto.h"
#include "support/permessi_supporto.h"
#include "support/ricerca_supporto.h"
#include "support/supporto.h"

#include <QCheckBox>
#include <QDir>
#include <QFileInfo>
#include <QLabel>
#include <QLineEdit>
#include <QScopeGuard>
#include <QTest>

#include <memory>

#include <sys/stat.h>

// Lets the enum and the step struct be used as data columns and with QFETCH.
Q_DECLARE_METATYPE(Navigazione)
Q_DECLARE_METATYPE(PassoNavigazione)

namespace {

// Object name of the picture command for each direction; the empty name for a value outside the
// enum finds no control.
const char *comandoDi(Navigazione verso)
{
    switch (verso) {
    case Navigazione::Primo:
        return "cmdPrimo";
    case Navigazione::Indietro:
        return "cmdIndietro";
    case Navigazione::Avanti:
        return "cmdAvanti";
    case Navigazione::Ultimo:
        return "cmdUltimo";
    }
    return "";
}

// A step that shows position k and keeps the position label.
PassoNavigazione mostra(int k)
{
    return {PassoNavigazione::Mostra, k, false};
}

const PassoNavigazione kNessuno{PassoNavigazione::Nessuno, 0, false};
const PassoNavigazione kVuoto{PassoNavigazione::ArchivioVuoto, 0, false};

} // namespace

class TestNavigazione : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void init();
    void cleanupTestCase();

    void passo_data();
    void passo();
    void archivioVuoto_data();
    void archivioVuoto();
    void confini_data();
    void confini();
    void nuovaSchedaConTestoDigitato();
    void flagNeSiNeNo();
    void mostraSchedaScriveIlRecord();
    void scansioneDellaPosizione();
    void archivioInaccessibile_data();
    void archivioInaccessibile();
    void posizioneOltreLaFine();
    void barraInformazioniRipulita();
    void archivioDiSolaLettura_data();
    void archivioDiSolaLettura();

private:
    void portaA(int posizione);
    QString archivio() const { return m_programma->archivio(); }
    QString scansione(int k) const { return m_programma->scansione(k); }

    std::unique_ptr<EditoreDiProva> m_programma;
    // Set again before each test; barraInformazioniRipulita replaces it with a newly opened
    // editor.
    TfrmDocumenti *m_editor = nullptr;
};

void TestNavigazione::initTestCase()
{
    m_programma = std::make_unique<EditoreDiProva>();
}

void TestNavigazione::cleanupTestCase()
{
    m_programma.reset();
}

void TestNavigazione::init()
{
    // Runs before every test function, so each one starts from the editor that riapri() returns.
    m_editor = m_programma->riapri();
}

// Shows the stored record at a position, as the lists do.
void TestNavigazione::portaA(int posizione)
{
    // The record is read through a separate TArchivioPagine, not through the editor, then shown at
    // the same position.
    TArchivioPagine a;
    a.ApriArchivio(archivio());
    m_editor->MostraScheda(a.LeggiScheda(posizione), posizione);
}

void TestNavigazione::passo_data()
{
    QTest::addColumn<Navigazione>("verso");
    QTest::addColumn<QString>("posizione");
    QTest::addColumn<int>("conteggio");
    QTest::addColumn<PassoNavigazione>("atteso");

    // An empty position text stands for a new record on screen.
    const Navigazione P = Navigazione::Primo, I = Navigazione::Indietro, A = Navigazione::Avanti,
                      U = Navigazione::Ultimo;
    QTest::newRow("primo, vuoto") << P << "" << 0 << kVuoto;
    QTest::newRow("primo") << P << "4" << 5 << mostra(1);
    QTest::newRow("ultimo, vuoto") << U << "2" << 0 << kVuoto;
    QTest::newRow("ultimo da nuova") << U << "" << 5 << mostra(5);
    QTest::newRow("ultimo sull'ultimo") << U << "3" << 3 << mostra(3);
    // Only Avanti on an empty archive also asks for the position to be cleared.
    QTest::newRow("avanti, vuoto, svuota la posizione")
        << A << "" << 0 << PassoNavigazione{PassoNavigazione::ArchivioVuoto, 0, true};
    // From a new record both Avanti and Indietro go to record 1, while Ultimo goes to the count,
    // here 5.
    QTest::newRow("avanti da nuova") << A << "" << 5 << mostra(1);
    QTest::newRow("avanti") << A << "2" << 3 << mostra(3);
    QTest::newRow("avanti sull'ultimo") << A << "3" << 3 << kNessuno;
    // Position 9 with 3 records is at or past the last record, so Avanti does nothing.
    QTest::newRow("avanti oltre la fine") << A << "9" << 3 << kNessuno;
    QTest::newRow("indietro sul primo") << I << "1" << 3 << kNessuno;
    // Position 1 stops Indietro before the count is looked at, so an empty archive gives no
    // message here.
    QTest::newRow("indietro sul primo, vuoto: prima del conteggio") << I << "1" << 0 << kNessuno;
    QTest::newRow("indietro, vuoto") << I << "" << 0 << kVuoto;
    QTest::newRow("indietro da nuova") << I << "" << 5 << mostra(1);
    QTest::newRow("indietro") << I << "4" << 5 << mostra(3);
    // Indietro subtracts one without checking the count: 9 gives 8. posizioneOltreLaFine shows
    // what the editor does when that read fails.
    QTest::newRow("indietro oltre la fine") << I << "9" << 3 << mostra(8);
}

void TestNavigazione::passo()
{
    QFETCH(Navigazione, verso);
    QFETCH(QString, posizione);
    QFETCH(int, conteggio);
    QFETCH(PassoNavigazione, atteso);
    const PassoNavigazione p = passoNavigazione(verso, posizione, conteggio);
    // The step type is compared as an int so that a mismatch prints as a number.
    QCOMPARE(int(p.tipo), int(atteso.tipo));
    QCOMPARE(p.posizione, atteso.posizione);
    QCOMPARE(p.svuotaPosizione, atteso.svuotaPosizione);
}

void TestNavigazione::archivioVuoto_data()
{
    QTest::addColumn<Navigazione>("verso");
    // true: no file at the archive's path; false: a file of zero bytes.
    QTest::addColumn<bool>("fileMancante");
    QTest::newRow("primo") << Navigazione::Primo << false;
    QTest::newRow("indietro") << Navigazione::Indietro << false;
    QTest::newRow("avanti") << Navigazione::Avanti << false;
    QTest::newRow("ultimo") << Navigazione::Ultimo << false;
    QTest::newRow("primo, file mancante") << Navigazione::Primo << true;
    QTest::newRow("avanti, file mancante") << Navigazione::Avanti << true;
}

void TestNavigazione::archivioVuoto()
{
    QFETCH(Navigazione, verso);
    QFETCH(bool, fileMancante);
    if (!fileMancante)
        QVERIFY(scriviFile(archivio(), QByteArray()));
    RegistroMessaggi messaggi;
    clicca(controlloEditore(comandoDi(verso)));

    // Both cases give the same single information message.
    QCOMPARE(messaggi.testi(), QStringList{kMessaggioArchivioVuoto});
    QCOMPARE(messaggi.messaggi().first().tipo, TipoMessaggio::Informazione);
    QCOMPARE(posizioneMostrata(m_editor), QString());
    QCOMPARE(campoEditore("txtTitolo")->text(), QString());
    QCOMPARE(m_editor->foto(), m_editor->fotoSegnaposto());
    // The file must exist and be empty afterwards, so an arrow on a missing archive leaves an
    // empty file behind.
    QVERIFY(QFileInfo(archivio()).isFile());
    QCOMPARE(QFileInfo(archivio()).size(), 0);
}

// What the information bar said belongs to what was on screen: a record
// shown, or the editor opened again, starts it afresh.
void TestNavigazione::barraInformazioniRipulita()
{
    QVERIFY(scriviArchivio(archivio(), schedeNumerate(3)));
    // The text the bar shows on the freshly opened editor, kept for the last comparison.
    const QString pronto = barraStato(m_editor)->text();
    QVERIFY(!pronto.isEmpty());
    barraStato(m_editor)->setText(QStringLiteral("Stampa salvata nel file vecchio.pdf"));
    // Avanti from the new record shows record 1, and showing it empties the bar's stale text.
    clicca(controlloEditore(comandoDi(Navigazione::Avanti)));
    QCOMPARE(posizioneMostrata(m_editor), QStringLiteral("1"));
    QCOMPARE(barraStato(m_editor)->text(), QString());

    barraStato(m_editor)->setText(QStringLiteral("Stampa salvata nel file vecchio.pdf"));
    // Opening the editor again brings back the ready text rather than an empty bar.
    m_editor = apriEditore(m_programma->cartella(), QStringLiteral("Prova"));
    QCOMPARE(barraStato(m_editor)->text(), pronto);
}

void TestNavigazione::confini_data()
{
    QTest::addColumn<int>("schede");
    QTest::addColumn<int>("da");  // 0: a new record on screen
    QTest::addColumn<Navigazione>("verso");
    QTest::addColumn<int>("a");   // position shown afterwards

    QTest::newRow("avanti da nuova") << 5 << 0 << Navigazione::Avanti << 1;
    QTest::newRow("indietro da nuova: la prima, non l'ultima") << 5 << 0 << Navigazione::Indietro << 1;
    QTest::newRow("ultimo da nuova") << 5 << 0 << Navigazione::Ultimo << 5;
    QTest::newRow("primo da nuova") << 5 << 0 << Navigazione::Primo << 1;
    QTest::newRow("avanti da 2") << 3 << 2 << Navigazione::Avanti << 3;
    QTest::newRow("indietro da 3") << 3 << 3 << Navigazione::Indietro << 2;
    QTest::newRow("avanti sull'ultima: nulla") << 3 << 3 << Navigazione::Avanti << 3;
    // Ultimo or Primo on the record they reach reloads it and asks; Avanti or Indietro at a
    // boundary does nothing.
    QTest::newRow("ultimo sull'ultima: ricarica") << 3 << 3 << Navigazione::Ultimo << 3;
    QTest::newRow("indietro sulla prima: nulla") << 3 << 1 << Navigazione::Indietro << 1;
    QTest::newRow("primo sulla prima: ricarica") << 3 << 1 << Navigazione::Primo << 1;
    QTest::newRow("primo dall'ultima") << 3 << 3 << Navigazione::Primo << 1;
    QTest::newRow("archivio di una scheda, avanti") << 1 << 1 << Navigazione::Avanti << 1;
}

// Every arrow shows the record it reaches with its texts and scan, or leaves
// the screen alone; on a non-empty archive none of them says anything but,
// when it would show a record, the question about the changed screen (No).
void TestNavigazione::confini()
{
    QFETCH(int, schede);
    QFETCH(int, da);
    QFETCH(Navigazione, verso);
    QFETCH(int, a);
    QVERIFY(scriviArchivio(archivio(), schedeNumerate(schede)));
    // da 0 leaves the editor as it was opened, with a new record on screen.
    if (da > 0)
        portaA(da);
    // A mark on screen tells a reload from a silent stop.
    campoEditore("txtNote")->setText(QStringLiteral("segno"));
    const QImage segno = tinta(QSize(5, 5), Qt::green);
    m_editor->impostaFoto(segno);

    RegistroMessaggi messaggi;
    clicca(controlloEditore(comandoDi(verso)));
    // fermo holds only when Avanti or Indietro cannot move. For example, 3 records at 3 with
    // Ultimo is not fermo, so the question is asked and the mark is replaced. With 1 record at 1,
    // Avanti is fermo.
    const bool fermo = da == a && (verso == Navigazione::Avanti || verso == Navigazione::Indietro);
    // The marks make the screen count as changed, so every command that shows a record asks first,
    // and the log's answer lets it go on.
    QCOMPARE(messaggi.testi(),
             fermo ? QStringList() : QStringList{QStringLiteral("Salvare le modifiche alla scheda corrente?")});
    QCOMPARE(posizioneMostrata(m_editor), QString::number(a));
    // schedeNumerate stores the title "Pagina N" for record N.
    QCOMPARE(campoEditore("txtTitolo")->text(), QStringLiteral("Pagina %1").arg(a));

    // A reloaded record brings empty notes and no scan, so the marks disappear only when a record
    // was shown.
    QCOMPARE(campoEditore("txtNote")->text(), fermo ? QStringLiteral("segno") : QString());
    QCOMPARE(m_editor->foto(), fermo ? segno : m_editor->fotoSegnaposto());
}

void TestNavigazione::nuovaSchedaConTestoDigitato()
{
    QVERIFY(scriviArchivio(archivio(), schedeNumerate(5)));
    // Typing into the new record on screen counts as a change.
    QTest::keyClicks(campoEditore("txtTitolo"), QStringLiteral("non salvato"));
    QTest::keyClicks(campoEditore("txtGiudizio"), QStringLiteral("buono"));
    // Asked first; No lets the typed text go.
    RegistroMessaggi messaggi;
    // Indietro from a new record goes to record 1, not the last.
    clicca(controlloEditore("cmdIndietro"));
    QCOMPARE(messaggi.testi(), QStringList{QStringLiteral("Salvare le modifiche alla scheda corrente?")});
    QCOMPARE(posizioneMostrata(m_editor), QStringLiteral("1"));
    QCOMPARE(campoEditore("txtTitolo")->text(), QStringLiteral("Pagina 1"));
    QCOMPARE(campoEditore("txtGiudizio")->text(), QString());
}

// A flag of neither value leaves the check box as the previous record set it.
void TestNavigazione::flagNeSiNeNo()
{
    QVector<TSchedaPagina> schede = schedeNumerate(4);
    // Records are: 1 flagged yes; 2 with its flag bytes zeroed; 3 holding "Forse"; 4 as
    // schedeNumerate left it. The checks below show that record 4's flag reads as no.
    impostaFlag(schede[0], true);
    // Clears the raw field so it holds neither value.
    std::memset(schede[1].DaCompletare, 0, sizeof schede[1].DaCompletare);
    impostaCampo(schede[2], Campo::DaCompletare, QStringLiteral("Forse"));
    QVERIFY(scriviArchivio(archivio(), schede));
    auto *chk = casellaDaCompletare(m_editor);

    clicca(controlloEditore("cmdPrimo"));
    QVERIFY(chk->isChecked());
    clicca(controlloEditore("cmdAvanti"));
    QCOMPARE(posizioneMostrata(m_editor), QStringLiteral("2"));
    // Records 2 and 3 leave the box checked from record 1; record 4 unchecks it, and going back to
    // 3 leaves it unchecked.
    QVERIFY(chk->isChecked());
    clicca(controlloEditore("cmdAvanti"));
    QVERIFY(chk->isChecked());
    clicca(controlloEditore("cmdAvanti"));
    QVERIFY(!chk->isChecked());
    // And from an unchecked box, neither value leaves it unchecked.
    clicca(controlloEditore("cmdIndietro"));
    QVERIFY(!chk->isChecked());
}

// What the lists rely on: MostraScheda writes every field, trimmed, the six
// hidden labels and the position, leaves the focus alone and empties the
// status line.
void TestNavigazione::mostraSchedaScriveIlRecord()
{
    TSchedaPagina s = schedaVuota();
    for (int k = 0; k < kNumeroCampi; ++k) {
        if (Campo(k) != Campo::DaCompletare)
            impostaCampo(s, Campo(k), QStringLiteral("  v%1 ").arg(k));
    }
    impostaFlag(s, true);
    // Focus is put on a field first, to show that MostraScheda does not move it.
    campoEditore("txtStato")->setFocus();
    barraStato(m_editor)->setText(QStringLiteral("suggerimento"));

    // Position 12 is only displayed; no archive holds it.
    m_editor->MostraScheda(s, 12);
    // The first kCampiDescrittivi fields are the ones reached through campo().
    for (int k = 0; k < kCampiDescrittivi; ++k)
        QCOMPARE(m_editor->campo(Campo(k))->text(), QStringLiteral("v%1").arg(k));
    QVERIFY(casellaDaCompletare(m_editor)->isChecked());
    const ValoriAllegati allegati = m_editor->allegati();
    // Three attachments: names come from the fields starting at File01 and descriptions from those
    // starting at Desc01. The second name, for example, is "v" followed by int(Campo::File01) + 1.
    for (int k = 0; k < 3; ++k) {
        QCOMPARE(allegati.nomi[size_t(k)], QStringLiteral("v%1").arg(int(Campo::File01) + k));
        QCOMPARE(allegati.descrizioni[size_t(k)], QStringLiteral("v%1").arg(int(Campo::Desc01) + k));
    }
    QCOMPARE(posizioneMostrata(m_editor), QStringLiteral("12"));
    QVERIFY(campoEditore("txtStato")->hasFocus());
    // What the status line said was about the record before.
    QCOMPARE(barraStato(m_editor)->text(), QString());
}

void TestNavigazione::scansioneDellaPosizione()
{
    QVERIFY(scriviArchivio(archivio(), schedeNumerate(4)));
    // A red 600×800 JPEG becomes the scan of position 3 of this archive.
    QVERIFY(scriviFile(scansione(3), codifica(tinta(QSize(600, 800), Qt::red), "JPG")));
    // Another archive's scan of the same position is not this one's.
    QVERIFY(scriviFile(m_programma->percorso(QStringLiteral("Pagine_Documenti/Altro_Foto_4.jpg")),
                       codifica(tinta(QSize(60, 80), Qt::blue), "JPG")));
    portaA(2);
    RegistroMessaggi messaggi;
    clicca(controlloEditore("cmdAvanti"));
    QCOMPARE(posizioneMostrata(m_editor), QStringLiteral("3"));
    QCOMPARE(m_editor->foto().size(), QSize(600, 800));
    // The colour is compared approximately, since JPEG changes the pixel values.
    QVERIFY(coloreVicino(coloreAlCentro(m_editor->foto()), Qt::red));

    clicca(controlloEditore("cmdAvanti"));
    QCOMPARE(posizioneMostrata(m_editor), QStringLiteral("4"));
    QCOMPARE(m_editor->foto(), m_editor->fotoSegnaposto());
    // No question was asked, because the screen was never changed, unlike the marks in confini.
    QVERIFY(messaggi.testi().isEmpty());

    // The folder is made when a scan is looked for, even if none is found.
    QVERIFY(QDir(m_programma->percorso(QStringLiteral("Pagine_Documenti"))).removeRecursively());
    clicca(controlloEditore("cmdPrimo"));
    QCOMPARE(m_editor->foto(), m_editor->fotoSegnaposto());
    // Primo shows the placeholder, yet the scan folder exists again afterwards.
    QVERIFY(QFileInfo(m_programma->percorso(QStringLiteral("Pagine_Documenti"))).isDir());
}

void TestNavigazione::archivioInaccessibile_data()
{
    QTest::addColumn<Navigazione>("verso");
    QTest::newRow("primo") << Navigazione::Primo;
    QTest::newRow("indietro") << Navigazione::Indietro;
    QTest::newRow("avanti") << Navigazione::Avanti;
    QTest::newRow("ultimo") << Navigazione::Ultimo;
}

// A folder where the archive file should be: nothing can open it.
void TestNavigazione::archivioInaccessibile()
{
    QFETCH(Navigazione, verso);
    QVERIFY(scriviArchivio(archivio(), schedeNumerate(3)));
    // Record 2 on screen with an edited title.
    portaA(2);
    campoEditore("txtTitolo")->setText(QStringLiteral("modificato"));
    QVERIFY(QFile::remove(archivio()));
    // A directory takes the archive file's path.
    QVERIFY(QDir().mkpath(archivio()));

    RegistroMessaggi messaggi;
    clicca(controlloEditore(comandoDi(verso)));
    // Only the error is logged, so the failure is found before any save question for the edited
    // title.
    QCOMPARE(messaggi.testi(), QStringList{kMessaggioAccessoArchivio});
    QCOMPARE(messaggi.messaggi().first().tipo, TipoMessaggio::Errore);
    // Position and edited title stay as they were.
    QCOMPARE(posizioneMostrata(m_editor), QStringLiteral("2"));
    QCOMPARE(campoEditore("txtTitolo")->text(), QStringLiteral("modificato"));
    // Removes the directory so the archive can be written again.
    QVERIFY(QDir().rmdir(archivio()));
}

// The file was shortened outside the program while record 5 was on screen.
void TestNavigazione::posizioneOltreLaFine()
{
    QVERIFY(scriviArchivio(archivio(), schedeNumerate(5)));
    portaA(5);
    // Rewrites the file with 3 records while record 5 is still on screen.
    QVERIFY(scriviArchivio(archivio(), schedeNumerate(3)));

    RegistroMessaggi messaggi;
    // From 5 with 3 records, Avanti is a "do nothing" step, as in passo's rows past the end: no
    // message and no change.
    clicca(controlloEditore("cmdAvanti"));
    QVERIFY(messaggi.testi().isEmpty());
    QCOMPARE(posizioneMostrata(m_editor), QStringLiteral("5"));

    // Previous reads record 4, which is gone.
    clicca(controlloEditore("cmdIndietro"));
    // The failed read gives the access error and leaves position 5 on screen.
    QCOMPARE(messaggi.testi(), QStringList{kMessaggioAccessoArchivio});
    QCOMPARE(posizioneMostrata(m_editor), QStringLiteral("5"));

    // From 4, it reads record 3, which is there.
    messaggi.svuota();
    // Shows a record numbered 4 at position 4 without reading the file.
    m_editor->MostraScheda(schedeNumerate(4).at(3), 4);
    clicca(controlloEditore("cmdIndietro"));
    QVERIFY(messaggi.testi().isEmpty());
    QCOMPARE(posizioneMostrata(m_editor), QStringLiteral("3"));
}

void TestNavigazione::archivioDiSolaLettura_data()
{
    QTest::addColumn<Navigazione>("verso");
    QTest::addColumn<QString>("attesa");
    // Every row starts from record 2 of 3.
    QTest::newRow("primo") << Navigazione::Primo << "1";
    QTest::newRow("indietro") << Navigazione::Indietro << "1";
    QTest::newRow("avanti") << Navigazione::Avanti << "3";
    QTest::newRow("ultimo") << Navigazione::Ultimo << "3";
}

// An archive the user may read but not write: every arrow shows its record,
// with no message, and the file is left as it was.
void TestNavigazione::archivioDiSolaLettura()
{
    QFETCH(Navigazione, verso);
    QFETCH(QString, attesa);
    QVERIFY(scriviArchivio(archivio(), schedeNumerate(3)));
    portaA(2);
    // The file's bytes before the arrow, to prove afterwards that navigating wrote nothing.
    const QByteArray prima = leggiFile(archivio());
    const QByteArray nome = QFile::encodeName(archivio());
    // Restores write permission when the test leaves, even after a failed check, so the file can
    // be rewritten later.
    const auto ripristina = qScopeGuard([&] { ::chmod(nome.constData(), 0644); });
    // 0444 leaves the file readable by everyone and writable by no one.
    QCOMPARE(::chmod(nome.constData(), 0444), 0);
    PermessiDaUtente utente;
    // The test stops here unless attivi() reports true.
    QVERIFY(utente.attivi());

    RegistroMessaggi messaggi;
    clicca(controlloEditore(comandoDi(verso)));
    // Reading is enough to navigate, and nothing on screen changed, so no message of any kind
    // appears.
    QVERIFY(messaggi.testi().isEmpty());
    QCOMPARE(posizioneMostrata(m_editor), attesa);
    QCOMPARE(campoEditore("txtTitolo")->text(), QStringLiteral("Pagina ") + attesa);
    QCOMPARE(leggiFile(archivio()), prima);
}

// The moc output is included because the Q_OBJECT test class is declared in this .cpp file.
QTEST_MAIN(TestNavigazione)
#include "tst_navigazione.moc"
