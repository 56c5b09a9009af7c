/*
 * Tests the save, new and duplicate commands of the document editor by clicking its buttons and
 * then reading the page archive and the scan files back from disk. One EditoreDiProva is created
 * for the whole run, and before each test the editor is reopened on it, so every test starts from
 * a fresh form on the same paths and seeds the archive file itself. Small helpers fill the four
 * required fields, step to a record with the navigation buttons, and read a record straight from
 * the archive. Messages raised during a click are caught by a RegistroMessaggi, and the tests
 * compare their texts and types with the expected ones.
 */
#include "document/salvataggio.h"
#include "editor/frmdocumenti.h"
#include "storage/archiviopagine.h"

#include "support/documenti_supporto.h"
#include "support/immagini_supporto.h"
#include "support/percorsi_supporto.h"
#include "support/ricerca_supporto.h"
#include "support/supporto.h"

#include <QApplication>
#include <QCheckBox>
#include <QDir>
#include <QFileInfo>
#include <QLabel>
#include <QLineEdit>
#include <QScopeGuard>
#include <QTest>

#include <memory>

// Each private slot is a Qt Test case. initTestCase and cleanupTestCase run once around the whole
// run, init runs before every case, and each _data slot supplies the rows for the case of the same
// name.
class TestSalvataggio : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void init();
    void cleanupTestCase();

    void obbligatori_data();
    void obbligatori();
    void nuovaInCoda();
    void secondoSalvataggioSovrascrive();
    void sovrascritturaToccaSoloIlRecord();
    void schedaCambiataAltrove_data();
    void schedaCambiataAltrove();
    void ritornoIdentico();
    void bitmapSalvataComeJpeg();
    void ogniSalvataggioRiscriveLaFoto();
    void archivioInaccessibile();
    void fotoNonScrivibile();
    void nuovo();
    void duplicaPoiSalva();
    void duplicaSuNuova();

private:
    // Path of the archive file. Tests write or empty it before the editor touches it.
    QString archivio() const { return m_programma->archivio(); }
    // Path of the scan file for record k. Tests check whether it exists, its format, and its size
    // and colour.
    QString scansione(int k) const { return m_programma->scansione(k); }
    void compila(const QString &titolo, const QString &codice, const QString &autore, const QString &pagina);
    void vaiA(int posizione);
    TSchedaPagina leggi(int posizione);

    // Lives for the whole run and is released in cleanupTestCase.
    std::unique_ptr<EditoreDiProva> m_programma;
    // Not owned. init replaces it before every case with the editor returned by riapri.
    TfrmDocumenti *m_editor = nullptr;
};

void TestSalvataggio::initTestCase()
{
    m_programma = std::make_unique<EditoreDiProva>();
}

void TestSalvataggio::cleanupTestCase()
{
    m_programma.reset();
}

void TestSalvataggio::init()
{
    m_editor = m_programma->riapri();
}

void TestSalvataggio::compila(const QString &titolo, const QString &codice, const QString &autore,
                              const QString &pagina)
{
    // Fills the four fields in the order of obbligatori_data's columns: title, code, author, page
    // number.
    campoEditore("txtTitolo")->setText(titolo);
    campoEditore("txtCodice")->setText(codice);
    campoEditore("txtAutore")->setText(autore);
    campoEditore("txtPagNum")->setText(pagina);
}

void TestSalvataggio::vaiA(int posizione)
{
    RegistroMessaggi messaggi;
    // cmdPrimo shows record 1, and cmdAvanti is then clicked posizione-1 times, so vaiA(3) clicks
    // it twice. The position shown on screen confirms the editor got there.
    clicca(controlloEditore("cmdPrimo"));
    for (int k = 1; k < posizione; ++k)
        clicca(controlloEditore("cmdAvanti"));
    QCOMPARE(posizioneMostrata(m_editor), QString::number(posizione));
}

TSchedaPagina TestSalvataggio::leggi(int posizione)
{
    // Reads through a separate archive object, so the result reflects what is on disk and not the
    // editor's own state.
    TArchivioPagine a;
    a.ApriArchivio(archivio());
    return a.LeggiScheda(posizione);
}

void TestSalvataggio::obbligatori_data()
{
    QTest::addColumn<QStringList>("valori");  // title, code, author, page number
    QTest::addColumn<int>("mancante");        // index of the warning and field, -1 for none

    // With every field empty only the title is reported, so the checks run in field order and stop
    // at the first failure.
    QTest::newRow("tutti vuoti: solo il titolo") << QStringList{"", "", "", ""} << 0;
    // Blank text, including tabs, counts as missing.
    QTest::newRow("titolo di soli spazi") << QStringList{"   ", "C", "A", "1"} << 0;
    QTest::newRow("codice") << QStringList{"T", "", "", ""} << 1;
    QTest::newRow("autore con tab e spazi") << QStringList{"T", "C", " \t ", "1"} << 2;
    QTest::newRow("numero di pagina") << QStringList{"T", "C", "A", "  "} << 3;
    // Any non-blank page text is accepted, not only digits.
    QTest::newRow("pagina n. di testo qualsiasi") << QStringList{"T", "C", "A", "IV bis"} << -1;
}

void TestSalvataggio::obbligatori()
{
    QFETCH(QStringList, valori);
    QFETCH(int, mancante);
    // Starts from an empty archive, so a successful save leaves exactly one record.
    QVERIFY(scriviFile(archivio(), QByteArray()));
    compila(valori.at(0), valori.at(1), valori.at(2), valori.at(3));
    // Focus is moved away so that the focus check further down proves the warning moved it to the
    // missing field.
    campoEditore("txtNote")->setFocus();

    RegistroMessaggi messaggi;
    clicca(controlloEditore("cmdSalva"));
    if (mancante < 0) {
        QCOMPARE(messaggi.testi(), QStringList{kSchedaInserita});
        QCOMPARE(QFileInfo(archivio()).size(), kDimensioneScheda);
        return;
    }
    // mancante indexes campiObbligatori, where each entry pairs a warning text with the field that
    // receives focus.
    const CampoObbligatorio &atteso = campiObbligatori()[size_t(mancante)];
    QCOMPARE(messaggi.testi(), QStringList{atteso.avviso});
    QCOMPARE(messaggi.messaggi().first().tipo, TipoMessaggio::Avviso);
    QVERIFY(m_editor->campo(atteso.campo)->hasFocus());
    // A refused save writes nothing: the file stays empty, no position is shown and no scan
    // exists.
    QCOMPARE(QFileInfo(archivio()).size(), 0);
    QCOMPARE(posizioneMostrata(m_editor), QString());
    QVERIFY(!QFileInfo::exists(scansione(1)));
    // The warnings change nothing but the focus.
    QCOMPARE(campoEditore("txtTitolo")->text(), valori.at(0));
}

void TestSalvataggio::nuovaInCoda()
{
    // Seven records exist, so the new one must land as record 8.
    QVERIFY(scriviArchivio(archivio(), schedeNumerate(7)));
    const QByteArray prima = leggiFile(archivio());
    compila(QStringLiteral("Ottava"), QStringLiteral("C-8"), QStringLiteral("Bianchi"), QStringLiteral("8"));

    RegistroMessaggi messaggi;
    clicca(controlloEditore("cmdSalva"));
    QCOMPARE(messaggi.testi(), QStringList{kSchedaInserita});
    QCOMPARE(messaggi.messaggi().first().tipo, TipoMessaggio::Informazione);
    QCOMPARE(posizioneMostrata(m_editor), QStringLiteral("8"));
    const QByteArray dopo = leggiFile(archivio());
    // Appending one record adds 3990 bytes and leaves the first seven records byte for byte as
    // they were.
    QCOMPARE(dopo.size(), prima.size() + 3990);
    QCOMPARE(dopo.left(prima.size()), prima);
    QCOMPARE(leggiCampo(leggi(8), Campo::Titolo), QStringLiteral("Ottava"));
    // No scan was loaded: the scan file holds the placeholder.
    QCOMPARE(formatoDelFile(scansione(8)), QByteArray("jpeg"));
    // JPEG is lossy, so the placeholder is matched by size and by a near centre colour rather than
    // pixel for pixel.
    const QImage scritta(scansione(8));
    QCOMPARE(scritta.size(), m_editor->fotoSegnaposto().size());
    QVERIFY(coloreVicino(coloreAlCentro(scritta), coloreAlCentro(m_editor->fotoSegnaposto())));
    // After the save nothing is left in a text field half-edited.
    QVERIFY(!qobject_cast<QLineEdit *>(QApplication::focusWidget()));
}

void TestSalvataggio::secondoSalvataggioSovrascrive()
{
    // The first save appends record 3. The second save, after an edit, must overwrite record 3
    // instead of appending a fourth, so the file ends with three records.
    QVERIFY(scriviArchivio(archivio(), schedeNumerate(2)));
    compila(QStringLiteral("Nuova"), QStringLiteral("N"), QStringLiteral("Neri"), QStringLiteral("3"));
    RegistroMessaggi messaggi;
    clicca(controlloEditore("cmdSalva"));
    campoEditore("txtAutore")->setText(QStringLiteral("Neri Giovanni"));
    clicca(controlloEditore("cmdSalva"));

    QCOMPARE(messaggi.testi(), (QStringList{kSchedaInserita, kSchedaModificata}));
    QCOMPARE(QFileInfo(archivio()).size(), 3 * kDimensioneScheda);
    QCOMPARE(posizioneMostrata(m_editor), QStringLiteral("3"));
    QCOMPARE(leggiCampo(leggi(3), Campo::Autore), QStringLiteral("Neri Giovanni"));
}

void TestSalvataggio::schedaCambiataAltrove_data()
{
    QTest::addColumn<int>("altre");          // saves of record 2 by another program: 1 after it was shown,
                                             // 2 also while the first question is open
    QTest::addColumn<QList<int>>("risposte"); // to the questions, in order
    QTest::addColumn<QString>("autore");     // of record 2 afterwards

    QTest::newRow("nessun altro") << 0 << QList<int>{} << QStringLiteral("Mio");
    QTest::newRow("sovrascrivere") << 1 << QList<int>{mrSi} << QStringLiteral("Mio");
    QTest::newRow("non sovrascrivere") << 1 << QList<int>{mrNo} << QStringLiteral("Altro 1");
    // With altre equal to 2, record 2 changes again while the first question is open, so two
    // questions are asked and answered in the listed order.
    QTest::newRow("cambiata ancora durante la domanda") << 2 << QList<int>{mrSi, mrSi} << QStringLiteral("Mio");
    QTest::newRow("cambiata ancora, poi no") << 2 << QList<int>{mrSi, mrNo} << QStringLiteral("Altro 2");
}

// Two editors (two programs) on one record: a save still overwrites the
// record, but one that another program changed since the screen showed it
// is overwritten only after a question, asked again if it changes once
// more while the question is open. "No" writes nothing, scan included.
void TestSalvataggio::schedaCambiataAltrove()
{
    QFETCH(int, altre);
    QFETCH(QList<int>, risposte);
    QFETCH(QString, autore);

    QVERIFY(scriviArchivio(archivio(), schedeNumerate(3)));
    vaiA(2);
    // Plays the other program: it reads record 2 from disk, sets the author to "Altro n", and
    // writes the record back through its own archive object, which it then closes.
    const auto altroProgramma = [this](int volta) {
        TSchedaPagina s = leggi(2);
        impostaCampo(s, Campo::Autore, QStringLiteral("Altro %1").arg(volta));
        TArchivioPagine a;
        a.ApriArchivio(archivio());
        a.ScriviScheda(2, s);
        a.ChiudiArchivio();
    };
    // This change happens after the editor showed record 2 and before the save, and that is what
    // makes the save ask.
    if (altre > 0)
        altroProgramma(1);
    campoEditore("txtAutore")->setText(QStringLiteral("Mio"));
    // Keeps the bytes of records 1 and 3 (0 to 3990, and 7980 onward) to prove later that only
    // record 2 was touched.
    const QByteArray altreSchede = leggiFile(archivio()).left(3990) + leggiFile(archivio()).mid(7980);

    QList<RichiestaMessaggio> chiesti;
    // Every request is logged. Non-questions are answered with mrOk. The first question triggers
    // the second change when altre > 1, and any question beyond the listed answers gets mrNo.
    // Example, "cambiata ancora, poi no": at the first question the other program writes "Altro 2"
    // and the answer is mrSi, the editor sees the new change and asks again, the answer is mrNo,
    // and record 2 keeps "Altro 2".
    contestoDiProva().impostaRispostaMessaggi([&](const RichiestaMessaggio &r) {
        chiesti.append(r);
        if (r.tipo != TipoMessaggio::Conferma)
            return int(mrOk);
        if (chiesti.size() == 1 && altre > 1)
            altroProgramma(2);
        return risposte.value(chiesti.size() - 1, mrNo);
    });
    // Removes the handler when the function returns, including the early return of a failed
    // QCOMPARE, so later tests get the default answers.
    const auto ripristina = qScopeGuard([] { contestoDiProva().impostaRispostaMessaggi(nullptr); });
    clicca(controlloEditore("cmdSalva"));

    // Only the rows whose final author is "Mio" actually saved.
    const bool salvata = autore == QLatin1String("Mio");
    // One kSchedaCambiataAltrove per answer, then kSchedaModificata only if saved. "cambiata
    // ancora durante la domanda" therefore expects two questions followed by the modified notice.
    QStringList attesi;
    for (int k = 0; k < risposte.size(); ++k)
        attesi << kSchedaCambiataAltrove;
    if (salvata)
        attesi << kSchedaModificata;
    QStringList testi;
    for (const RichiestaMessaggio &r : chiesti)
        testi << r.testo;
    QCOMPARE(testi, attesi);
    for (int k = 0; k < risposte.size(); ++k) {
        QCOMPARE(chiesti.at(k).tipo, TipoMessaggio::Conferma);
        QCOMPARE(chiesti.at(k).pulsanti, PulsantiMessaggio::SiNo);
    }
    QCOMPARE(leggiCampo(leggi(2), Campo::Autore), autore);
    QCOMPARE(leggiFile(archivio()).left(3990) + leggiFile(archivio()).mid(7980), altreSchede);
    // A "No" writes no scan either, so the scan exists only after a real save.
    QCOMPARE(QFileInfo::exists(scansione(2)), salvata);
    QCOMPARE(posizioneMostrata(m_editor), QStringLiteral("2"));
    // The typed author stays on screen after a refusal.
    QCOMPARE(campoEditore("txtAutore")->text(), QStringLiteral("Mio"));

    // Once saved, the screen stands for what it wrote: the next save asks
    // nothing.
    if (salvata) {
        RegistroMessaggi messaggi;
        clicca(controlloEditore("cmdSalva"));
        QCOMPARE(messaggi.testi(), QStringList{kSchedaModificata});
    }
}

void TestSalvataggio::sovrascritturaToccaSoloIlRecord()
{
    // Five records. Record 3 occupies bytes 7980 to 11970.
    QVERIFY(scriviArchivio(archivio(), schedeNumerate(5)));
    const QByteArray prima = leggiFile(archivio());
    vaiA(3);
    campoEditore("txtAutore")->setText(QStringLiteral("Autore cambiato"));
    // A blue 70x90 picture, so scan 3 can be identified by its size and colour.
    m_editor->impostaFoto(tinta(QSize(70, 90), Qt::blue));

    RegistroMessaggi messaggi;
    clicca(controlloEditore("cmdSalva"));
    QCOMPARE(messaggi.testi(), QStringList{kSchedaModificata});
    const QByteArray dopo = leggiFile(archivio());
    QCOMPARE(dopo.size(), prima.size());
    // Records 1–2 and 4–5 are unchanged, record 3 differs, and the file size stays the same.
    QCOMPARE(dopo.left(7980), prima.left(7980));
    QCOMPARE(dopo.mid(11970), prima.mid(11970));
    QVERIFY(dopo.mid(7980, 3990) != prima.mid(7980, 3990));
    QCOMPARE(leggiCampo(leggi(3), Campo::Autore), QStringLiteral("Autore cambiato"));
    QCOMPARE(posizioneMostrata(m_editor), QStringLiteral("3"));
    const QImage scritta(scansione(3));
    QCOMPARE(scritta.size(), QSize(70, 90));
    QVERIFY(coloreVicino(coloreAlCentro(scritta), Qt::blue));
    // Only the saved record's scan is written, so record 2 still has none.
    QVERIFY(!QFileInfo::exists(scansione(2)));
}

// What is saved comes back as it was typed, trimmed: every field, the flag
// and the attachments the attachments window left in the hidden labels.
void TestSalvataggio::ritornoIdentico()
{
    QVERIFY(scriviFile(archivio(), QByteArray()));
    // Every descriptive field gets surrounding spaces, and the fields read back after reopening
    // must come back trimmed.
    for (int k = 0; k < kCampiDescrittivi; ++k)
        m_editor->campo(Campo(k))->setText(QStringLiteral("  testo %1 ").arg(k));
    casellaDaCompletare(m_editor)->setChecked(true);
    // Three slots, named "allegato 0..2" and described "allegato 3..5". The loop below shows they
    // are stored as the six fields from File01 on, with names first and then descriptions.
    for (int k = 0; k < 3; ++k)
        impostaAllegatoEditore(m_editor, k, QStringLiteral("allegato %1").arg(k),
                               QStringLiteral("allegato %1").arg(k + 3));

    RegistroMessaggi messaggi;
    clicca(controlloEditore("cmdSalva"));
    // Save does not write the trimmed texts back.
    QCOMPARE(campoEditore("txtTitolo")->text(), QStringLiteral("  testo 0 "));
    const TSchedaPagina s = leggi(1);
    // The flag is compared as its three raw stored bytes.
    QCOMPARE(QByteArray(reinterpret_cast<const char *>(s.DaCompletare), 3), QByteArray("\x02S\xEC", 3));
    for (int k = 0; k < 6; ++k)
        QCOMPARE(leggiCampo(s, Campo(int(Campo::File01) + k)), QStringLiteral("allegato %1").arg(k));

    // cmdNuovo clears the form and cmdPrimo reloads record 1 from disk, so the checks below see
    // stored values and not typed ones. Neither click raises a message, since the screen matches
    // what was saved, as the final message check confirms.
    clicca(controlloEditore("cmdNuovo"));
    clicca(controlloEditore("cmdPrimo"));
    for (int k = 0; k < kCampiDescrittivi; ++k)
        QCOMPARE(m_editor->campo(Campo(k))->text(), QStringLiteral("testo %1").arg(k));
    QVERIFY(casellaDaCompletare(m_editor)->isChecked());
    for (int k = 0; k < 3; ++k) {
        QCOMPARE(m_editor->allegati().nomi[size_t(k)], QStringLiteral("allegato %1").arg(k));
        QCOMPARE(m_editor->allegati().descrizioni[size_t(k)], QStringLiteral("allegato %1").arg(k + 3));
    }
    QCOMPARE(messaggi.testi(), QStringList{kSchedaInserita});

    // A cleared box is stored as "No".
    casellaDaCompletare(m_editor)->setChecked(false);
    clicca(controlloEditore("cmdSalva"));
    // Clearing the box changes the stored flag bytes.
    QCOMPARE(QByteArray(reinterpret_cast<const char *>(leggi(1).DaCompletare), 3), QByteArray("\x02No", 3));
}

void TestSalvataggio::bitmapSalvataComeJpeg()
{
    QVERIFY(scriviArchivio(archivio(), schedeNumerate(1)));
    // A BMP file loaded the way a user-chosen scan would be.
    const QString bmp = m_programma->percorso(QStringLiteral("scansione.bmp"));
    QVERIFY(scriviFile(bmp, codifica(tinta(QSize(120, 160), QColor(0, 128, 0)), "BMP")));
    QImage caricata;
    QVERIFY(caricata.load(bmp));
    m_editor->impostaFoto(caricata);
    compila(QStringLiteral("T"), QStringLiteral("C"), QStringLiteral("A"), QStringLiteral("2"));

    RegistroMessaggi messaggi;
    clicca(controlloEditore("cmdSalva"));
    QCOMPARE(posizioneMostrata(m_editor), QStringLiteral("2"));
    QCOMPARE(formatoDelFile(scansione(2)), QByteArray("jpeg"));
    const QImage scritta(scansione(2));
    QCOMPARE(scritta.size(), QSize(120, 160));
    QVERIFY(coloreVicino(coloreAlCentro(scritta), QColor(0, 128, 0)));
    // The scans directory holds a single JPEG named after record 2, so the bitmap is encoded
    // rather than copied.
    QCOMPARE(QDir(m_programma->percorso(QStringLiteral("Pagine_Documenti"))).entryList(QDir::Files),
             QStringList{QStringLiteral("Prova_Foto_2.jpg")});
}

void TestSalvataggio::ogniSalvataggioRiscriveLaFoto()
{
    QVERIFY(scriviArchivio(archivio(), schedeNumerate(2)));
    vaiA(2);
    RegistroMessaggi messaggi;
    clicca(controlloEditore("cmdSalva"));
    QCOMPARE(formatoDelFile(scansione(2)), QByteArray("jpeg"));
    // Spoiled between two saves of an unchanged picture: the second save
    // encodes it again.
    QVERIFY(scriviFile(scansione(2), QByteArray("rovinato")));
    clicca(controlloEditore("cmdSalva"));
    QCOMPARE(formatoDelFile(scansione(2)), QByteArray("jpeg"));
}

void TestSalvataggio::archivioInaccessibile()
{
    // A directory at the archive path keeps the archive from being opened as a file.
    QVERIFY(QDir().mkpath(archivio()));
    compila(QStringLiteral("T"), QStringLiteral("C"), QStringLiteral("A"), QStringLiteral("1"));
    const QImage foto = tinta(QSize(10, 10), Qt::red);
    m_editor->impostaFoto(foto);

    RegistroMessaggi messaggi;
    clicca(controlloEditore("cmdSalva"));
    QCOMPARE(messaggi.testi(), QStringList{kMessaggioAccessoArchivio});
    QCOMPARE(messaggi.messaggi().first().tipo, TipoMessaggio::Errore);
    QCOMPARE(posizioneMostrata(m_editor), QString());
    // The picture stays on screen and no scan is written.
    QCOMPARE(m_editor->foto(), foto);
    QVERIFY(!QFileInfo::exists(scansione(1)));
    // Removed so the second half can write a real archive file.
    QVERIFY(QDir().rmdir(archivio()));

    // Overwriting a record that is no longer in the file fails the same way.
    QVERIFY(scriviArchivio(archivio(), schedeNumerate(2)));
    // Shows record 4 while the file holds only two, so saving would overwrite a record past the
    // end. It must fail with the same error and leave the file at two records.
    m_editor->MostraScheda(schedeNumerate(4).at(3), 4);
    messaggi.svuota();
    clicca(controlloEditore("cmdSalva"));
    QCOMPARE(messaggi.testi(), QStringList{kMessaggioAccessoArchivio});
    QCOMPARE(QFileInfo(archivio()).size(), 2 * kDimensioneScheda);
    QVERIFY(!QFileInfo::exists(scansione(4)));
}

// The record is stored but its scan cannot be: the user is told, and the
// picture stays on screen for another save.
void TestSalvataggio::fotoNonScrivibile()
{
    QVERIFY(scriviArchivio(archivio(), schedeNumerate(1)));
    // A directory at scan 2's path blocks writing the picture while the archive stays writable.
    QVERIFY(QDir().mkpath(scansione(2)));
    const QImage foto = tinta(QSize(30, 40), Qt::red);
    m_editor->impostaFoto(foto);
    compila(QStringLiteral("T"), QStringLiteral("C"), QStringLiteral("A"), QStringLiteral("2"));

    RegistroMessaggi messaggi;
    clicca(controlloEditore("cmdSalva"));
    // The record is stored first and the picture warning comes after it.
    QCOMPARE(messaggi.testi(), (QStringList{kSchedaInserita, kFotoNonSalvata}));
    QCOMPARE(messaggi.messaggi().at(1).tipo, TipoMessaggio::Avviso);
    QCOMPARE(QFileInfo(archivio()).size(), 2 * kDimensioneScheda);
    QCOMPARE(posizioneMostrata(m_editor), QStringLiteral("2"));
    QCOMPARE(m_editor->foto(), foto);

    // Once the way is clear, saving again stores the same record and the scan.
    QVERIFY(QDir().rmdir(scansione(2)));
    messaggi.svuota();
    clicca(controlloEditore("cmdSalva"));
    QCOMPARE(messaggi.testi(), QStringList{kSchedaModificata});
    QCOMPARE(QFileInfo(archivio()).size(), 2 * kDimensioneScheda);
    QCOMPARE(QImage(scansione(2)).size(), QSize(30, 40));
}

void TestSalvataggio::nuovo()
{
    QVERIFY(scriviArchivio(archivio(), schedeNumerate(3)));
    vaiA(2);
    // Unsaved changes to the flag, an attachment description and the picture, all of which New
    // must discard.
    casellaDaCompletare(m_editor)->setChecked(true);
    impostaAllegatoEditore(m_editor, 1, QString(), QStringLiteral("d"));
    m_editor->impostaFoto(tinta(QSize(10, 10), Qt::red));
    // Focus is moved away so the later check proves that New focuses the title.
    campoEditore("txtNote")->setFocus();

    RegistroMessaggi messaggi;
    clicca(controlloEditore("cmdNuovo"));
    // Asked whether to save the changes first; No throws them away.
    QCOMPARE(messaggi.testi(), QStringList{QStringLiteral("Salvare le modifiche alla scheda corrente?")});
    messaggi.svuota();
    for (int k = 0; k < kCampiDescrittivi; ++k)
        QCOMPARE(m_editor->campo(Campo(k))->text(), QString());
    QVERIFY(!casellaDaCompletare(m_editor)->isChecked());
    QCOMPARE(m_editor->allegati().descrizioni[1], QString());
    QCOMPARE(m_editor->foto(), m_editor->fotoSegnaposto());
    QCOMPARE(posizioneMostrata(m_editor), QString());
    QVERIFY(campoEditore("txtTitolo")->hasFocus());
    // New keeps the same archive: its name and path are unchanged.
    QCOMPARE(nomeMostrato(m_editor), QStringLiteral("Prova"));
    QCOMPARE(m_editor->percorsoArchivio(), archivio());

    // Saving an untouched new record is refused at the title.
    clicca(controlloEditore("cmdSalva"));
    // Only the title warning appears and the file keeps its three records.
    QCOMPARE(messaggi.testi(), QStringList{campiObbligatori()[0].avviso});
    QCOMPARE(QFileInfo(archivio()).size(), 3 * kDimensioneScheda);
}

void TestSalvataggio::duplicaPoiSalva()
{
    QVector<TSchedaPagina> schede = schedeNumerate(5);
    // Record 3 (index 2) gets the flag and an attachment, so the copy can be checked for what is
    // carried over and what is dropped.
    impostaFlag(schede[2], true);
    impostaCampo(schede[2], Campo::File01, QStringLiteral("lettera.pdf"));
    impostaCampo(schede[2], Campo::Desc01, QStringLiteral("la lettera"));
    QVERIFY(scriviArchivio(archivio(), schede));
    // A red 50x50 scan for record 3, which must survive both the duplicate and the save untouched.
    QVERIFY(scriviFile(scansione(3), codifica(tinta(QSize(50, 50), Qt::red), "JPG")));
    const QByteArray prima = leggiFile(archivio());
    vaiA(3);
    campoEditore("txtGiudizio")->setText(QStringLiteral("modifica non salvata"));
    campoEditore("txtNote")->setFocus();

    RegistroMessaggi messaggi;
    // The duplicate keeps fields, flag and even the unsaved edit, but drops the position,
    // attachments and picture, and writes nothing to disk.
    clicca(controlloEditore("cmdDuplica"));
    // The change is asked about first (No: it stays on screen, in the copy).
    QCOMPARE(messaggi.testi(),
             (QStringList{QStringLiteral("Salvare le modifiche alla scheda corrente?"), kDuplicaPronta}));
    QCOMPARE(messaggi.messaggi().last().tipo, TipoMessaggio::Informazione);
    QCOMPARE(posizioneMostrata(m_editor), QString());
    QCOMPARE(m_editor->allegati().nomi[0], QString());
    QCOMPARE(m_editor->allegati().descrizioni[0], QString());
    QCOMPARE(m_editor->foto(), m_editor->fotoSegnaposto());
    QVERIFY(campoEditore("txtTitolo")->hasFocus());
    QCOMPARE(campoEditore("txtTitolo")->text(), QStringLiteral("Pagina 3"));
    QCOMPARE(campoEditore("txtGiudizio")->text(), QStringLiteral("modifica non salvata"));
    QVERIFY(casellaDaCompletare(m_editor)->isChecked());
    QCOMPARE(leggiFile(archivio()), prima);

    // Saving the copy appends it as record 6.
    clicca(controlloEditore("cmdSalva"));
    QCOMPARE(posizioneMostrata(m_editor), QStringLiteral("6"));
    const QByteArray dopo = leggiFile(archivio());
    QCOMPARE(dopo.left(prima.size()), prima);
    const TSchedaPagina copia = leggi(6);
    QCOMPARE(leggiCampo(copia, Campo::Titolo), QStringLiteral("Pagina 3"));
    QCOMPARE(leggiCampo(copia, Campo::Giudizio), QStringLiteral("modifica non salvata"));
    QCOMPARE(leggiFlag(copia), Flag::Si);
    QCOMPARE(leggiCampo(copia, Campo::File01), QString());
    QCOMPARE(leggiCampo(copia, Campo::Desc01), QString());
    // The copy's scan is the placeholder, and record 3's scan stays at 50x50.
    QCOMPARE(QImage(scansione(6)).size(), m_editor->fotoSegnaposto().size());
    QCOMPARE(QImage(scansione(3)).size(), QSize(50, 50));
}

void TestSalvataggio::duplicaSuNuova()
{
    QVERIFY(scriviArchivio(archivio(), schedeNumerate(2)));
    // A never-saved record with only the title filled.
    compila(QStringLiteral("Bozza"), QString(), QString(), QString());
    impostaAllegatoEditore(m_editor, 1, QStringLiteral("b.pdf"), QString());
    const QImage foto = tinta(QSize(10, 10), Qt::red);
    m_editor->impostaFoto(foto);
    RegistroMessaggi messaggi;
    // Duplicating an unsaved record is refused with a warning, and the screen and file stay as
    // they were.
    clicca(controlloEditore("cmdDuplica"));
    QCOMPARE(messaggi.testi(), QStringList{kDuplicaNonSalvata});
    QCOMPARE(messaggi.messaggi().first().tipo, TipoMessaggio::Avviso);
    QCOMPARE(campoEditore("txtTitolo")->text(), QStringLiteral("Bozza"));
    QCOMPARE(m_editor->allegati().nomi[1], QStringLiteral("b.pdf"));
    QCOMPARE(m_editor->foto(), foto);
    QCOMPARE(QFileInfo(archivio()).size(), 2 * kDimensioneScheda);
}

// QTEST_MAIN creates the QApplication and runs the slots. The moc include is needed because this
// Q_OBJECT class lives in the .cpp file.
QTEST_MAIN(TestSalvataggio)
#include "tst_salvataggio.moc"
