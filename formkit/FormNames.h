#pragma once
// The name of every form that is opened by name (forms::open), one constant
// each, so that a misspelt name fails to compile instead of giving a button
// that does nothing. A form of a later stage has its name here before its
// class exists; its button opens nothing until the form is registered.

namespace forms::name {

// The shell
inline constexpr char frmMenu000[] = "frmMenu000";
inline constexpr char frmDBSentaku[] = "frmDBSentaku";
inline constexpr char frmKaisha[] = "frmKaisha";
inline constexpr char frmBackup[] = "frmBackup";
inline constexpr char frmSaiteki[] = "frmSaiteki";
inline constexpr char frmAbout[] = "frmAbout";

// The code masters
inline constexpr char frmMenuMasuta[] = "frmMenuMasuta";
inline constexpr char frmMastaSyain[] = "frmMastaSyain";
inline constexpr char frmMastaGiyuu1[] = "frmMastaGiyuu1";
inline constexpr char frmMastaGiyuu2[] = "frmMastaGiyuu2";
inline constexpr char frmMastaGiyuu3[] = "frmMastaGiyuu3";
inline constexpr char frmMastaGiyuu4[] = "frmMastaGiyuu4";
inline constexpr char frmMastaGiyuu5[] = "frmMastaGiyuu5";
// The free master of item 1..5.
inline constexpr const char* frmMastaGiyuu[] = {frmMastaGiyuu1, frmMastaGiyuu2, frmMastaGiyuu3, frmMastaGiyuu4,
                                                frmMastaGiyuu5};

// The personnel records
inline constexpr char frmMenuJinji[] = "frmMenuJinji";
inline constexpr char frmMenuJinjiSub[] = "frmMenuJinjiSub";
inline constexpr char frmMenuJinjiTaisyoku[] = "frmMenuJinjiTaisyoku";
inline constexpr char frmJinjiCheck[] = "frmJinjiCheck";
inline constexpr char frmRireki[] = "frmRireki";
inline constexpr char frmJinjiIdou2[] = "frmJinjiIdou2";
inline constexpr char frmJinjiKazoku[] = "frmJinjiKazoku";
inline constexpr char frmJinjiSikaku[] = "frmJinjiSikaku";
inline constexpr char frmJinjiTaisyokusyori[] = "frmJinjiTaisyokusyori";

// The personnel search
inline constexpr char frmJinjiSiborikomi[] = "frmJinjiSiborikomi";
inline constexpr char frmJinjiSiborikomi2[] = "frmJinjiSiborikomi2";

// The evaluation road and its preparation
inline constexpr char frmMenuHyouka[] = "frmMenuHyouka";
inline constexpr char frmHSyubetsusentaku[] = "frmHSyubetsusentaku";
inline constexpr char frmHDatatorikomi[] = "frmHDatatorikomi";
inline constexpr char frmHDatasakusei[] = "frmHDatasakusei";
inline constexpr char frmMenuHSyuukei[] = "frmMenuHSyuukei";
inline constexpr char frmMenuHCyousei[] = "frmMenuHCyousei";
inline constexpr char frmMenuHCyouseiSub[] = "frmMenuHCyouseiSub";

// The adjustment stage
inline constexpr char frmErr[] = "frmErr";
inline constexpr char frmHSetteichisub[] = "frmHSetteichisub";
inline constexpr char frmHSetteichi01[] = "frmHSetteichi01";
inline constexpr char frmHSetteichi02[] = "frmHSetteichi02";
inline constexpr char frmHSetteichi03[] = "frmHSetteichi03";
inline constexpr char frmHRankwariaiSub[] = "frmHRankwariaiSub";
inline constexpr char frmHRankwariai[] = "frmHRankwariai";
inline constexpr char frmMenuHCyouseiSub2[] = "frmMenuHCyouseiSub2";
inline constexpr char frmHKettei01[] = "frmHKettei01";
inline constexpr char frmHKettei02[] = "frmHKettei02";
inline constexpr char frmHKettei01syuusei[] = "frmHKettei01syuusei";

// The check lists
inline constexpr char frmHCheckhyouSub[] = "frmHCheckhyouSub";

// The result graphs
inline constexpr char frmHSEGSub[] = "frmHSEGSub";
inline constexpr char frmHSiborikomi1[] = "frmHSiborikomi1";
inline constexpr char frmHHyoukagraphSub[] = "frmHHyoukagraphSub";
inline constexpr char frmHHyoukagraph1[] = "frmHHyoukagraph1";
inline constexpr char frmHHyoukagraph2[] = "frmHHyoukagraph2";
inline constexpr char frmHHyoukagraph3[] = "frmHHyoukagraph3";

// The evaluation history
inline constexpr char frmMenuHKatsuyou[] = "frmMenuHKatsuyou";
inline constexpr char frmHKatsuyou02[] = "frmHKatsuyou02";

} // namespace forms::name
