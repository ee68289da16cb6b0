// Resource ids of the Windows build: the icon, the house bitmaps and the encoded pictures.
#pragma once

#define IDI_ICON 1
#define IDB_HOUSE_BELA 101 // then Crvena, Plava, Zelena, Zuta: 102 to 105
#define IDR_LOGO 201
#define IDR_PHOTOGRAPH 202
