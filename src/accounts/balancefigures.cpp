/*
 * The signed balance and its side both rest on the same whole-kuruş figure, so a balance returned
 * as 0.0 is never labelled debit or credit.
 */
#include "balancefigures.h"

#include "decimal.h"

namespace nor::accounts {

qint64 BalanceFigures::bakiyeKurus() const
{
    return toKurus(borc - alacak);
}

double BalanceFigures::bakiye() const
{
    return bakiyeKurus() == 0 ? 0.0 : borc - alacak;
}

BalanceSide BalanceFigures::side() const
{
    const qint64 kurus = bakiyeKurus();
    if (kurus == 0) return BalanceSide::Zero;
    return kurus > 0 ? BalanceSide::Debit : BalanceSide::Credit;
}

}  // namespace nor::accounts
