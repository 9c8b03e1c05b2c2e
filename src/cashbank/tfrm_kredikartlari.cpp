/*
 * Shows the credit cards of one account in a grid and adds, changes or deletes them through the
 * boxes below it. The account code box is the shared key: setAccount() fills it first, and the
 * list and the three commands read it from there. Moving to a row copies that card into the boxes;
 * Ekle and Kaydet send the boxes back through typed() to m_rules, and each command that gets
 * through reloads the list. Database work runs inside guarded(), which turns a DbError into a
 * message and a false result.
 */
#include "tfrm_kredikartlari.h"

#include "database.h"
#include "datagrid.h"
#include "dataset.h"
#include "dberror.h"
#include "messages.h"

#include <QFormLayout>
#include <QHBoxLayout>
#include <QLineEdit>
#include <QPushButton>
#include <QStatusBar>
#include <QVBoxLayout>

namespace nor::cashbank {

// The rules and the list are given the same default transaction, so a reload reads within the
// transaction the rules work in.
Tfrm_kredikartlari::Tfrm_kredikartlari(shell::Session& session, Messages& messages, QWidget* parent)
    : QDialog(parent),
      m_session(session),
      m_messages(messages),
      m_rules(session.db, session.db.defaultTransaction(), session.ctx.aktifsirketkodu, session.ctx.kullanici),
      m_list(std::make_unique<Dataset>(session.db, session.db.defaultTransaction()))
{
    setObjectName(QStringLiteral("Tfrm_kredikartlari"));
    setWindowTitle(QStringLiteral(".:: Kredi Kartları ::."));
    auto* outer = new QVBoxLayout(this);
    // A length of 0 leaves the box at the widget's own limit.
    const auto edit = [this](const char* name, int length = 0) {
        auto* e = new QLineEdit(this);
        e->setObjectName(QString::fromLatin1(name));
        if (length > 0) e->setMaxLength(length);
        return e;
    };
    edt_carikodu = edit("edt_carikodu");
    edt_cariunvan = edit("edt_cariunvan");
    // Read-only because the commands take the account from this box: an edited code would send
    // them to another account than the one listed.
    edt_carikodu->setReadOnly(true);
    edt_cariunvan->setReadOnly(true);
    auto* account = new QHBoxLayout;
    account->addWidget(edt_carikodu, 1);
    account->addWidget(edt_cariunvan, 3);
    outer->addLayout(account);

    m_grid = new DataGrid(this);
    m_grid->setDataset(m_list.get());
    outer->addWidget(m_grid, 1);

    edt_bankasi = edit("edt_bankasi", 40);
    edt_kartno = edit("edt_kartno", 25);
    edt_kartno->setPlaceholderText(QStringLiteral("Değiştirmek için yeni numarayı yazın"));
    edt_sonkullanma = edit("edt_sonkullanma", 5);
    edt_sonkullanma->setPlaceholderText(QStringLiteral("AA/YY"));
    edt_karttipi = edit("edt_karttipi", 10);
    edt_ozelik = edit("edt_ozelik", 10);
    auto* form = new QFormLayout;
    form->addRow(QStringLiteral("Bankası"), edt_bankasi);
    form->addRow(QStringLiteral("Kart No"), edt_kartno);
    form->addRow(QStringLiteral("Son Kullanma Tarihi"), edt_sonkullanma);
    form->addRow(QStringLiteral("Kart Tipi"), edt_karttipi);
    form->addRow(QStringLiteral("Özellik"), edt_ozelik);
    outer->addLayout(form);
    auto* buttons = new QHBoxLayout;
    const auto button = [&](const char* name, const QString& caption, std::function<void()> slot) {
        auto* b = new QPushButton(caption, this);
        b->setObjectName(QString::fromLatin1(name));
        // The slot is moved into the connection, since the parameter is gone once this helper
        // returns.
        connect(b, &QPushButton::clicked, this, [slot = std::move(slot)] { slot(); });
        buttons->addWidget(b);
    };
    button("btn_ekle", QStringLiteral("Ekle"), [this] { EkleClick(); });
    button("btn_kaydet", QStringLiteral("Kaydet"), [this] { KaydetClick(); });
    button("btn_sil", QStringLiteral("Sil"), [this] { SilClick(); });
    buttons->addStretch(1);
    button("btn_kapat", QStringLiteral("Kapat"), [this] { close(); });
    outer->addLayout(buttons);
    statusBar = new QStatusBar(this);
    statusBar->showMessage(CreditCards::kWarning);
    outer->addWidget(statusBar);

    // The listed card's values come into the boxes; its number never does.
    connect(m_list.get(), &Dataset::currentRowChanged, this, [this](int row) {
        // With no current row the boxes keep their contents.
        if (row < 0 || m_list->isEmpty()) return;
        edt_bankasi->setText(m_list->asString(QStringLiteral("BANKASI")));
        // Also drops a number typed for the card left behind, so that Kaydet cannot put it on this
        // one.
        edt_kartno->clear();
        edt_sonkullanma->setText(m_list->asString(QStringLiteral("SONKULANMATARIHI")));
        edt_karttipi->setText(m_list->asString(QStringLiteral("KARTTIPI")));
        edt_ozelik->setText(m_list->asString(QStringLiteral("OZELIK")));
    });
    resize(820, 520);
}

Tfrm_kredikartlari::~Tfrm_kredikartlari()
{
    // m_list is destroyed before the base class deletes the child widgets, so the grid has to let
    // go of it here.
    m_grid->setDataset(nullptr);
}

// True means only that the work ran to its end; callers carry its result out in a captured
// variable. Exceptions other than DbError pass through.
bool Tfrm_kredikartlari::guarded(const std::function<void()>& work)
{
    try {
        work();
        return true;
    } catch (const DbError& e) {
        m_messages.error(e.message());
    }
    return false;
}

void Tfrm_kredikartlari::setAccount(const QString& carikod, const QString& cariunvan)
{
    edt_carikodu->setText(carikod);
    edt_cariunvan->setText(cariunvan);
    reload();
}

// Reopens the list for the account and makes the row with this KAYITNO current; with key 42 in the
// third row, i = 2 is selected. Key 0 skips the search, and an unknown key selects nothing.
void Tfrm_kredikartlari::reload(qint64 key)
{
    guarded([&] {
        m_rules.list(edt_carikodu->text()).openIn(*m_list);
        m_list->fetchAll();
        const std::pair<const char*, const char*> captions[] = {
            {"KAYITNO", "K.No"},       {"BANKASI", "Bankası"},
            {"KARTNO", "Kart No"},     {"SONKULANMATARIHI", "S.K.T."},
            {"KARTTIPI", "Kart Tipi"}, {"CARIUNVAN", "Cari Ünvan"},
            {"OZELIK", "Özellik"},     {"KAYITTARIHI", "Kayıt Tarihi"}};
        for (const auto& [field, caption] : captions)
            m_grid->setCaption(QString::fromLatin1(field), QString::fromUtf8(caption));
        for (int i = 0; key != 0 && i < m_list->rowCount(); ++i)
            if (m_list->value(i, m_list->fieldIndex(QStringLiteral("KAYITNO"))).toLongLong() == key)
                m_list->setCurrentRow(i);
    });
}

// The values go in by position, so their order must follow CreditCard. The number alone is passed
// untrimmed, exactly as typed.
CreditCard Tfrm_kredikartlari::typed() const
{
    return {edt_bankasi->text().trimmed(), edt_kartno->text(), edt_sonkullanma->text().trimmed(),
            edt_karttipi->text().trimmed(), edt_ozelik->text().trimmed()};
}

// Returns 0 when no card is current, which Kaydet and Sil take as nothing to do.
qint64 Tfrm_kredikartlari::currentKey() const
{
    if (!m_list->isOpen() || m_list->isEmpty() || m_list->currentRow() < 0) return 0;
    return m_list->value(m_list->currentRow(), m_list->fieldIndex(QStringLiteral("KAYITNO"))).toLongLong();
}

bool Tfrm_kredikartlari::EkleClick()
{
    if (edt_carikodu->text().trimmed().isEmpty()) return false;
    if (CreditCards::digits(edt_kartno->text()).isEmpty()) {
        m_messages.warning(CreditCards::kNumberRequired);
        edt_kartno->setFocus();
        return false;
    }
    qint64 key = 0;
    // On a database error the boxes stay filled, so the user can try again without retyping.
    if (!guarded([&] { key = m_rules.add(edt_carikodu->text(), edt_cariunvan->text(), typed()); })) return false;
    edt_kartno->clear();
    reload(key);
    return true;
}

// False can mean no current card, a database error, or that change() reported no change; in the
// last case the number box is still cleared and the list reloaded.
bool Tfrm_kredikartlari::KaydetClick()
{
    const qint64 key = currentKey();
    if (key == 0) return false;
    bool changed = false;
    if (!guarded([&] { changed = m_rules.change(edt_carikodu->text(), key, typed()); })) return false;
    edt_kartno->clear();
    reload(key);
    return changed;
}

bool Tfrm_kredikartlari::SilClick()
{
    const qint64 key = currentKey();
    // The key is tested first, so the question is not asked when there is no card to delete.
    if (key == 0 || !m_messages.question(QStringLiteral("Kayıt silinsin mi ?"))) return false;
    bool removed = false;
    if (!guarded([&] { removed = m_rules.remove(edt_carikodu->text(), key); })) return false;
    reload();
    return removed;
}

}  // namespace nor::cashbank
