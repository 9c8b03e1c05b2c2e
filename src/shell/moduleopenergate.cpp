/*
 * Turns a user's FORMGIRISI rights into a Decision, choosing by gate kind which rows are read and
 * how a blank flag counts.
 */
#include "moduleopenergate.h"

#include "rights.h"

namespace nor::shell {

ModuleOpenerGate::ModuleOpenerGate(Database& db, Transaction& tr) : m_db(db), m_tr(tr) {}

ModuleOpenerGate::Decision ModuleOpenerGate::check(const LoginContext& ctx, GateKind kind, const QString& key)
{
    Decision d;
    if (kind == GateKind::None) {
        // No rights row is read here, so rowExists stays false and formGirisi empty although the
        // gate is open.
        d.open = true;
        return d;
    }
    RightsService rights(m_db, m_tr);
    const auto decisive = [](const Rights& r) {
        const QString v = r.flag(Right::FORMGIRISI).trimmed();
        return v.isEmpty() ? QStringLiteral("H") : v;
    };
    if (kind == GateKind::EitherPersonel) {
        bool refused = false;
        for (const QString& k : {QStringLiteral("ekbilgi"), QStringLiteral("personel")}) {
            const Rights r = rights.load(ctx, k);
            if (!r.rowExists) continue;
            // Only the first row found sets the flag; a later one can still refuse, so the verdict
            // is in open, not formGirisi.
            if (!d.rowExists) d.formGirisi = decisive(r);
            d.rowExists = true;
            refused = refused || !r.mayEnter();
        }
        if (!d.rowExists) d.formGirisi = QStringLiteral("H");
        d.open = d.rowExists && !refused;
        return d;
    }
    const Rights r = rights.load(ctx, key);
    d.rowExists = r.rowExists;
    // Must come before the general path, where decisive() would turn the blank flag into "H"; a
    // missing row falls through to it.
    if (kind == GateKind::EmptyAllowed && r.rowExists && r.flag(Right::FORMGIRISI).trimmed().isEmpty()) {
        d.formGirisi = QStringLiteral("E");
        d.open = true;
        return d;
    }
    d.formGirisi = decisive(r);
    d.open = r.mayEnter();
    return d;
}

}  // namespace nor::shell
