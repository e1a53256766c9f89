/*
 * Each kind is a function-local static, built on first use and returned by reference, so holders
 * can keep it.
 */
#include "TrialBalanceKind.h"

const TrialBalanceKind &TrialBalanceKind::balVer()
{
    static const TrialBalanceKind kind {PadItem::BAL_VER, 30, false, {"82111", "111", "114"}};
    return kind;
}

const TrialBalanceKind &TrialBalanceKind::bverEnc()
{
    static const TrialBalanceKind kind {PadItem::BVER_ENC, 34, true, {"82111"}};
    return kind;
}
