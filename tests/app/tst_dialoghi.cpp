/*
 * Tests the program's file and message dialogs by driving real nested modal windows. Each scenario
 * schedules a step with allaProssimaModale, and that step receives the next modal widget. The step
 * checks the widget, answers it, and may schedule the next level before clicking whatever opens
 * it. scegliFile and scegliFileOCartella are checked against the real QFileDialog through its
 * title, filters, modes and name field. Each scenario then requires modaleMancata to be false. The
 * last test answers from a queue through contestoDiProva and shows no dialog at all.
 */
#include "app/dialoghifile.h"
#include "app/finestra.h"
#include "app/messaggi.h"

#include "support/supporto.h"

#include <QDir>
#include <QFileDialog>
#include <QLineEdit>
#include <QMessageBox>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTest>

namespace {

// A dialog with one button that runs an action: enough to stack dialogs the
// way the editor, the export window and the help window stack.
class Dialogo : public FinestraDialogo
{
public:
    explicit Dialogo(QWidget *proprietario)
        : FinestraDialogo({"frmLivello", QStringLiteral(" Livello"), QSize(300, 200), Bordo::FissaProprietario, false},
                          proprietario)
    {
        pulsante = new QPushButton(QStringLiteral("Apri"), this);
        pulsante->setObjectName(QStringLiteral("btnApri"));
        // The action runs before accept, so any dialog it opens is modal over this one and is
        // finished before this level closes; with no action set, a click only accepts.
        connect(pulsante, &QPushButton::clicked, this, [this] {
            if (azione)
                azione(this);
            accept();
        });
    }
    QPushButton *pulsante;
    // This stays empty until a test sets it inside its scheduled step, which runs after the dialog
    // exists and before its button is clicked.
    std::function<void(Dialogo *)> azione;
};

// Null when the modal widget is not a QFileDialog, so the QVERIFY that follows fails rather than
// touching the wrong kind of window.
QFileDialog *dialogoFile(QWidget *m)
{
    return qobject_cast<QFileDialog *>(m);
}

// The field is found by its object name. A failed QVERIFY here returns only from this helper, so
// the test is marked failed but the caller goes on.
void scriviNome(QFileDialog *d, const QString &nome)
{
    auto *campo = d->findChild<QLineEdit *>(QStringLiteral("fileNameEdit"));
    QVERIFY(campo);
    campo->setText(nome);
}

} // namespace

class TestDialoghi : public QObject
{
    Q_OBJECT

private slots:
    // Closes any modal a failed step left open, so the next test does not start underneath it.
    void cleanup() { chiudiModali(); }

    void treLivelli();
    void dialogoFileApri();
    void dialogoFileSalvaChiedePrimaDiSovrascrivere();
    void dialogoFileOCartella_data();
    void dialogoFileOCartella();
    void rispostaFileSenzaDialogo();
};

// Window -> dialog -> dialog -> message box, each level answered by the step
// scheduled before the click that opens it.
void TestDialoghi::treLivelli()
{
    QWidget finestra;
    finestra.show();
    QStringList passi;
    int risposta = 0;

    // Every level's step must be scheduled before the call that opens that level, because the
    // opening call does not return until the dialog closes.
    allaProssimaModale([&](QWidget *primo) {
        passi << primo->windowTitle();
        auto *d1 = static_cast<Dialogo *>(primo);
        d1->azione = [&](Dialogo *da) {
            allaProssimaModale([&](QWidget *secondo) {
                passi << secondo->windowTitle();
                // The second dialog must be owned by the first, not by the main window.
                QCOMPARE(secondo->parentWidget(), static_cast<QWidget *>(da));
                auto *d2 = static_cast<Dialogo *>(secondo);
                d2->azione = [&](Dialogo *) {
                    allaProssimaModale([&](QWidget *terzo) {
                        auto *box = qobject_cast<QMessageBox *>(terzo);
                        QVERIFY(box);
                        passi << box->text();
                        // Answering No is what makes risposta equal mrNo below.
                        box->button(QMessageBox::No)->click();
                    });
                    risposta = MostraMessaggio(QStringLiteral("Terzo livello?"), TipoMessaggio::Conferma,
                                               PulsantiMessaggio::SiNo);
                    passi << QStringLiteral("risposta");
                };
                d2->pulsante->click();
            });
            apriDialogo<Dialogo>(da, [](Dialogo &d) { d.setWindowTitle(QStringLiteral(" Secondo")); });
            // This runs only after the second dialog closed, which happens after its action
            // recorded "risposta"; that fixes the last two entries of passi.
            passi << QStringLiteral("secondo chiuso");
        };
        d1->pulsante->click();
    });
    apriDialogo<Dialogo>(&finestra, [](Dialogo &d) { d.setWindowTitle(QStringLiteral(" Primo")); });

    QVERIFY(!modaleMancata());
    QCOMPARE(risposta, int(mrNo));
    // The order is the first title, the second title, the message text, the answer and then the
    // return from the second dialog.
    QCOMPARE(passi, (QStringList{QStringLiteral(" Primo"), QStringLiteral(" Secondo"), QStringLiteral("Terzo livello?"),
                                 QStringLiteral("risposta"), QStringLiteral("secondo chiuso")}));
    // Once the chain unwinds, no modal window may remain.
    QCOMPARE(QApplication::activeModalWidget(), nullptr);
}

void TestDialoghi::dialogoFileApri()
{
    QTemporaryDir dir;
    const QString foto = dir.filePath(QStringLiteral("pagina.jpg"));
    QVERIFY(scriviFile(foto, "x"));

    RichiestaFile r;
    r.titolo = QStringLiteral("Carica foto");
    r.filtri = QStringList{QStringLiteral("JPEG (*.jpg *.jpeg)"), QStringLiteral("Bitmap (*.bmp)")};
    r.cartella = dir.path();

    allaProssimaModale([&](QWidget *m) {
        QFileDialog *d = dialogoFile(m);
        QVERIFY(d);
        QCOMPARE(d->windowTitle(), r.titolo);
        QCOMPARE(d->nameFilters(), r.filtri);
        // With the default mode, the request opens an existing file.
        QCOMPARE(d->acceptMode(), QFileDialog::AcceptOpen);
        scriviNome(d, foto);
        static_cast<QDialog *>(d)->accept();
    });
    QCOMPARE(scegliFile(nullptr, r), foto);

    // Cancelling the dialog yields a null QString instead of a path.
    allaProssimaModale([](QWidget *m) { static_cast<QDialog *>(m)->reject(); });
    QCOMPARE(scegliFile(nullptr, r), QString());
    QVERIFY(!modaleMancata());
}

// The overwrite question is the file dialog's own message box: a second
// level, driven the same way.
void TestDialoghi::dialogoFileSalvaChiedePrimaDiSovrascrivere()
{
    QTemporaryDir dir;
    const QString esistente = dir.filePath(QStringLiteral("Foto.jpg"));
    QVERIFY(scriviFile(esistente, "vecchia"));

    RichiestaFile r;
    r.modo = RichiestaFile::Salva;
    r.titolo = QStringLiteral("Salva foto");
    r.filtri = QStringList{QStringLiteral("JPEG (*.jpg)")};
    r.nomeProposto = QStringLiteral("Foto.jpg");
    r.cartella = dir.path();
    r.estensionePredefinita = QStringLiteral("jpg");

    bool domandaVista = false;
    allaProssimaModale([&](QWidget *m) {
        QFileDialog *d = dialogoFile(m);
        QVERIFY(d);
        QCOMPARE(d->acceptMode(), QFileDialog::AcceptSave);
        // The name field starts filled with nomeProposto.
        QCOMPARE(d->findChild<QLineEdit *>(QStringLiteral("fileNameEdit"))->text(), QStringLiteral("Foto.jpg"));
        // The dialog reads its folder in the background; let it settle
        // before pressing Save, as a user would.
        QTest::qWait(200);
        allaProssimaModale([&](QWidget *domanda) {
            auto *box = qobject_cast<QMessageBox *>(domanda);
            QVERIFY(box);
            domandaVista = true;
            box->button(QMessageBox::No)->click();
        });
        static_cast<QDialog *>(d)->accept(); // the existing Foto.jpg: asks, No keeps the dialog open
        // The dialog is still visible because No was answered; rejecting it makes scegliFile
        // return an empty string.
        QVERIFY(d->isVisible());
        d->reject();
    });
    QCOMPARE(scegliFile(nullptr, r), QString());
    QVERIFY(domandaVista);
    QVERIFY(!modaleMancata());
}

void TestDialoghi::dialogoFileOCartella_data()
{
    QTest::addColumn<QString>("scritto");
    QTest::addColumn<QStringList>("scelti");
    // The names are quoted and written b then a, and the result keeps that written order.
    QTest::newRow("due file") << "\"b.png\" \"a.jpg\"" << QStringList{"b.png", "a.jpg"};
    // The toolkit's dialog would go into the folder instead of answering.
    QTest::newRow("una cartella") << "lotto" << QStringList{"lotto"};
}

// Several files, or a folder, answer the dialog of an import.
void TestDialoghi::dialogoFileOCartella()
{
    QFETCH(QString, scritto);
    QFETCH(QStringList, scelti);
    QTemporaryDir dir;
    QVERIFY(scriviFile(dir.filePath(QStringLiteral("a.jpg")), "x"));
    QVERIFY(scriviFile(dir.filePath(QStringLiteral("b.png")), "x"));
    QVERIFY(QDir(dir.path()).mkdir(QStringLiteral("lotto")));

    RichiestaFile r;
    r.modo = RichiestaFile::ApriPiu;
    r.titolo = QStringLiteral("Importa");
    r.cartella = dir.path();
    allaProssimaModale([&](QWidget *m) {
        QFileDialog *d = dialogoFile(m);
        QVERIFY(d);
        QCOMPARE(d->fileMode(), QFileDialog::ExistingFiles);
        QTest::qWait(200); // the folder read in the background, as a user would wait
        scriviNome(d, scritto);
        static_cast<QDialog *>(d)->accept();
    });
    QStringList attesi;
    // The expected answers are full paths inside the temporary folder, in the order the names were
    // written.
    for (const QString &s : std::as_const(scelti))
        attesi.append(dir.filePath(s));
    QCOMPARE(scegliFileOCartella(nullptr, r), attesi);
    QVERIFY(!modaleMancata());

    // Cancelling yields an empty list.
    allaProssimaModale([](QWidget *m) { static_cast<QDialog *>(m)->reject(); });
    QCOMPARE(scegliFileOCartella(nullptr, r), QStringList());
}

void TestDialoghi::rispostaFileSenzaDialogo()
{
    RispostaFile risposte;
    // One answer is queued, so the first request takes it without showing any dialog.
    risposte.rispondi(QStringLiteral("/tmp/a.jpg"));
    RichiestaFile r;
    r.titolo = QStringLiteral("Carica foto");
    QCOMPARE(contestoDiProva().scegliFile(nullptr, r), QStringLiteral("/tmp/a.jpg"));
    // The queue is now empty, so this second request comes back empty.
    QCOMPARE(contestoDiProva().scegliFile(nullptr, r), QString()); // nothing queued: cancelled
    // Both requests are recorded, including the unanswered one, together with the fields they
    // carried.
    QCOMPARE(risposte.richieste().size(), 2);
    QCOMPARE(risposte.richieste().at(0).titolo, QStringLiteral("Carica foto"));
}

QTEST_MAIN(TestDialoghi)
#include "tst_dialoghi.moc"
