/*
 * Tests the message layer in two ways. One way opens the real QMessageBox through MostraMessaggio
 * or the context's plain message form. A hook armed with allaProssimaModale checks the box's icon,
 * title, button set, default button and shown text, then answers it with a button click or an
 * Escape key press. The other way records the convenience calls with RegistroMessaggi and shows no
 * box at all. testoVisibile checks the line-break conversion on its own, and chiudiModali runs
 * after each test function.
 */
#include "app/messaggi.h"

#include "support/supporto.h"

#include <QPushButton>
#include <QMessageBox>
#include <QTest>

// These declarations let QTest::addColumn and QFETCH carry the two enum types in data rows.
Q_DECLARE_METATYPE(TipoMessaggio)
Q_DECLARE_METATYPE(PulsantiMessaggio)

// The real message box, driven the way a user answers it.
class TestMessaggi : public QObject
{
    Q_OBJECT

private slots:
    // Qt Test calls cleanup after every test function, so a box left open by a failed check does
    // not carry over into the next case.
    void cleanup() { chiudiModali(); }

    void aspettoERisultato_data();
    void aspettoERisultato();
    void formaSemplice();
    void testoVisibile_data();
    void testoVisibile();
    void combinazioniDeiChiamanti();
};

void TestMessaggi::aspettoERisultato_data()
{
    QTest::addColumn<TipoMessaggio>("tipo");
    QTest::addColumn<PulsantiMessaggio>("pulsanti");
    QTest::addColumn<int>("icona");
    QTest::addColumn<QString>("titolo");
    QTest::addColumn<int>("predefinito");
    // This is the standard button to click, or -1 to press Escape instead.
    QTest::addColumn<int>("premuto");
    QTest::addColumn<int>("risultato");

    // These are QMessageBox button values. The result column holds the mr codes that
    // MostraMessaggio returns instead.
    const int ok = QMessageBox::Ok, annulla = QMessageBox::Cancel, si = QMessageBox::Yes, no = QMessageBox::No;
    QTest::newRow("avviso ok") << TipoMessaggio::Avviso << PulsantiMessaggio::OkAnnulla
                               << int(QMessageBox::Warning) << "Warning" << ok << ok << int(mrOk);
    QTest::newRow("avviso annulla") << TipoMessaggio::Avviso << PulsantiMessaggio::OkAnnulla
                                    << int(QMessageBox::Warning) << "Warning" << ok << annulla << int(mrAnnulla);
    QTest::newRow("errore") << TipoMessaggio::Errore << PulsantiMessaggio::OkAnnulla
                            << int(QMessageBox::Critical) << "Error" << ok << ok << int(mrOk);
    QTest::newRow("informazione annulla") << TipoMessaggio::Informazione << PulsantiMessaggio::OkAnnulla
                                          << int(QMessageBox::Information) << "Information" << ok << annulla
                                          << int(mrAnnulla);
    QTest::newRow("conferma si") << TipoMessaggio::Conferma << PulsantiMessaggio::SiNo
                                 << int(QMessageBox::Question) << "Confirm" << si << si << int(mrSi);
    QTest::newRow("conferma no") << TipoMessaggio::Conferma << PulsantiMessaggio::SiNo
                                 << int(QMessageBox::Question) << "Confirm" << si << no << int(mrNo);
    // The question that lets the user step back: Cancel and Escape alike.
    const PulsantiMessaggio tre = PulsantiMessaggio::SiNoAnnulla;
    // -1 is no QMessageBox button; aspettoERisultato turns a negative premuto into an Escape key
    // press. The row using it expects mrAnnulla, the same as clicking Cancel.
    const int esc = -1;
    QTest::newRow("tre pulsanti si") << TipoMessaggio::Conferma << tre << int(QMessageBox::Question) << "Confirm" << si
                                     << si << int(mrSi);
    QTest::newRow("tre pulsanti no") << TipoMessaggio::Conferma << tre << int(QMessageBox::Question) << "Confirm" << si
                                     << no << int(mrNo);
    QTest::newRow("tre pulsanti annulla")
        << TipoMessaggio::Conferma << tre << int(QMessageBox::Question) << "Confirm" << si << annulla << int(mrAnnulla);
    QTest::newRow("tre pulsanti Esc") << TipoMessaggio::Conferma << tre << int(QMessageBox::Question) << "Confirm" << si
                                      << esc << int(mrAnnulla);
}

void TestMessaggi::aspettoERisultato()
{
    QFETCH(TipoMessaggio, tipo);
    QFETCH(PulsantiMessaggio, pulsanti);
    QFETCH(int, icona);
    QFETCH(QString, titolo);
    QFETCH(int, predefinito);
    QFETCH(int, premuto);
    QFETCH(int, risultato);

    const QString testo = QStringLiteral("Prima riga.\n\r\n\rSeconda riga.");
    bool visto = false;
    // The hook is armed before MostraMessaggio because the box is modal and the call returns only
    // once the lambda has answered it.
    allaProssimaModale([&](QWidget *m) {
        auto *box = qobject_cast<QMessageBox *>(m);
        // A failing QVERIFY or QCOMPARE here leaves only the lambda. The visto flag, checked after
        // the call, shows that the checks were reached at all.
        QVERIFY(box);
        visto = true;
        QCOMPARE(int(box->icon()), icona);
        QCOMPARE(box->windowTitle(), titolo);
        // The starting value covers the OkAnnulla rows; the two other button sets replace it.
        int attesi = int(QMessageBox::Ok | QMessageBox::Cancel);
        if (pulsanti == PulsantiMessaggio::SiNo)
            attesi = int(QMessageBox::Yes | QMessageBox::No);
        else if (pulsanti == PulsantiMessaggio::SiNoAnnulla)
            attesi = int(QMessageBox::Yes | QMessageBox::No | QMessageBox::Cancel);
        QCOMPARE(int(box->standardButtons()), attesi);
        // defaultButton() returns a widget, so it is mapped back to its standard button to compare
        // with predefinito. In every row the default is OK or Yes.
        QCOMPARE(int(box->standardButton(box->defaultButton())), predefinito);
        // The "\n\r\n\r" in testo must appear as a single blank line.
        QCOMPARE(box->text(), QStringLiteral("Prima riga.\n\nSeconda riga."));
        if (premuto < 0)
            QTest::keyClick(box, Qt::Key_Escape);
        else
            box->button(QMessageBox::StandardButton(premuto))->click();
    });
    QCOMPARE(MostraMessaggio(testo, tipo, pulsanti), risultato);
    QVERIFY(visto);
    QVERIFY(!modaleMancata());
}

void TestMessaggi::formaSemplice()
{
    bool visto = false;
    allaProssimaModale([&](QWidget *m) {
        auto *box = qobject_cast<QMessageBox *>(m);
        QVERIFY(box);
        visto = true;
        // The plain form shows no icon, an empty title and OK alone.
        QCOMPARE(box->icon(), QMessageBox::NoIcon);
        QVERIFY(box->windowTitle().isEmpty());
        QCOMPARE(box->standardButtons(), QMessageBox::StandardButtons(QMessageBox::Ok));
        QCOMPARE(box->text(), QStringLiteral("Attenzione: password errata."));
        // Enter presses the default button, OK.
        QTest::keyClick(box, Qt::Key_Return);
    });
    // messaggio returns nothing, so the checks inside the hook are the test.
    contestoDiProva().messaggio(QStringLiteral("Attenzione: password errata."));
    QVERIFY(visto);
    QVERIFY(!modaleMancata());
}

void TestMessaggi::testoVisibile_data()
{
    QTest::addColumn<QString>("testo");
    QTest::addColumn<QString>("atteso");
    // Each "\n\r" or "\r\n" pair becomes one "\n", and a lone "\r" becomes "\n". For example,
    // "a\r\n\r\nb" gives "a\n\nb", and text with no breaks comes back unchanged.
    QTest::newRow("LF CR due volte") << "a\n\r\n\rb" << "a\n\nb";
    QTest::newRow("CR LF due volte") << "a\r\n\r\nb" << "a\n\nb";
    QTest::newRow("CR da solo") << "a\rb" << "a\nb";
    QTest::newRow("senza interruzioni") << "abc" << "abc";
}

void TestMessaggi::testoVisibile()
{
    QFETCH(QString, testo);
    QFETCH(QString, atteso);
    // The leading :: reaches the free function, which this slot's own name would otherwise hide.
    QCOMPARE(::testoVisibile(testo), atteso);
}

// The convenience forms pick the button set of their type, and a question
// answered No is the only answer that stops the caller.
void TestMessaggi::combinazioniDeiChiamanti()
{
    // While the registry exists, it records each request in order instead of showing a box.
    RegistroMessaggi registro;
    const Contesto &contesto = contestoDiProva();
    contesto.avviso(QStringLiteral("a"));
    contesto.errore(QStringLiteral("e"));
    contesto.informazione(QStringLiteral("i"));
    // The No answer serves only the next question: the first conferma returns false, and the
    // second, with no answer set, returns true.
    registro.rispondi(mrNo);
    QVERIFY(!contesto.conferma(QStringLiteral("c")));
    QVERIFY(contesto.conferma(QStringLiteral("c")));
    contesto.messaggio(QStringLiteral("s"));

    const QList<RichiestaMessaggio> &m = registro.messaggi();
    // The six entries are three typed notices, two questions and one plain message. m[4] is the
    // second question and is not examined further.
    QCOMPARE(m.size(), 6);
    QCOMPARE(m[0].tipo, TipoMessaggio::Avviso);
    QCOMPARE(m[1].tipo, TipoMessaggio::Errore);
    QCOMPARE(m[2].tipo, TipoMessaggio::Informazione);
    for (int i = 0; i < 3; ++i)
        QCOMPARE(m[i].pulsanti, PulsantiMessaggio::OkAnnulla);
    QCOMPARE(m[3].tipo, TipoMessaggio::Conferma);
    QCOMPARE(m[3].pulsanti, PulsantiMessaggio::SiNo);
    QCOMPARE(m[5].tipo, TipoMessaggio::Semplice);
    QCOMPARE(m[5].pulsanti, PulsantiMessaggio::Ok);
}

QTEST_MAIN(TestMessaggi)
#include "tst_messaggi.moc"
