#pragma once
// The forms of the personnel search, opened by name from the personnel menus:
// "frmJinjiSiborikomi" (検索条件) and "frmJinjiSiborikomi2" (退職者検索).

void registerPersonnelSearchForms();
