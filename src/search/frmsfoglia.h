#pragma once

#include "app/finestra.h"

#include <memory>

class CacheMiniature;
class Contesto;
class DocumentoArchivio;
class FabbricaMiniature;
class ModelloSfoglia;
class QComboBox;
class QListView;
class QPushButton;
class QTimer;

// Every record of the open archive as a small picture of its scan, in
// position order, with its position and the start of its title under it;
// a record without a scan shows an empty frame, one to be completed and one
// with attachments a small mark. It opens at the record on screen. Arrows,
// PgUp/PgDn, Home/End and the wheel move; Enter, a double click or "Mostra"
// chooses a record: its position goes to the opener through schedaScelta
// (as the search windows hand theirs) and the window closes. Escape or
// "Chiudi" closes it choosing nothing.
//
// The records are read a block at a time as they come into view and the
// pictures are made on worker threads (see ModelloSfoglia), so the window
// opens on an archive of any size at once, never waiting for a picture.
class TfrmSfoglia : public FinestraDialogo
{
    Q_OBJECT
public:
    explicit TfrmSfoglia(const Contesto &contesto, QWidget *proprietario = nullptr);
    ~TfrmSfoglia() override;

    static AspettoFinestra aspetto();

    // The archive to show and, through its record on screen, where to open.
    // The document must outlive the window.
    void impostaDocumento(const DocumentoArchivio &documento);

    enum class Dimensione { Piccole, Medie, Grandi };
    // The longest side of the pictures at each size, in pixels.
    static int lato(Dimensione dimensione);
    void impostaDimensione(Dimensione dimensione);

    // The position chosen; 0 when none was.
    int posizioneScelta() const { return m_posizione; }
    ModelloSfoglia *modello() const { return m_modello; }

    QListView *lstPagine = nullptr;
    QComboBox *cmbDimensione = nullptr;
    QPushButton *btnMostra = nullptr;
    QPushButton *btnChiudi = nullptr;

signals:
    // A record was chosen: its position (from 1).
    void schedaScelta(int posizione);

protected:
    void FormShow() override;
    bool eventFilter(QObject *oggetto, QEvent *evento) override;

private:
    void scegli();
    // Asks for the pictures of what is on screen, once the events that moved
    // it are over.
    void pianificaRichiesta();
    void richiedi();

    const Contesto &m_contesto;
    std::unique_ptr<FabbricaMiniature> m_fabbrica;
    std::unique_ptr<CacheMiniature> m_cache;
    ModelloSfoglia *m_modello = nullptr;
    QTimer *m_richiesta = nullptr;
    int m_iniziale = 0;
    int m_posizione = 0;
};
