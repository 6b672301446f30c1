#!/usr/bin/env python3
"""Builds the field-to-tag table resources/core/express.bin.

The table lists the lodged fields in the order of the lodged return. Each
record is 10 bytes, little-endian, no header:

    int16  field number
    uint8  tag length (3, or 0 when the record has no tag)
    3 x    tag letters (three blanks when there is no tag)
    char   role: ' ' plain, 'Y' line kept when empty, 'M' group member,
           'E' end of a block or of the attachment part
    char   kind of value (see ExpressTable.h)
    uint16 greatest length of the value

and the table ends with the record of field 9999, every other byte zero.

Records below are written "field tag role kind length", "-" for no tag,
a blank role or a blank kind. Run from the repository root:

    python3 tools/make_express.py [output]
"""
import struct
import sys

RECORDS = """
997 AAE Y T 8; 1 AAD Y I 9; 2 AJY Y Q 1; 4 ABD Y X 1; 6 ABE - T 15; 7 ABF Y T 30; 981 BAW - T 3; 576 ABG - T 15; 577 BBB - T 30; 10 BFG Y Q 1;
384 ABT - T 30; 11 ABH Y T 38; 12 ABH - T 38; 13 AME Y T 27; 14 AMF - T 3; 15 APE - T 4; 16 AMG - T 20; 18 BFH - Q 1; 21 ABK Y T 38; 22 ABK - T 38;
23 AXQ Y T 27; 24 AXR - T 3; 25 APH - T 4; 26 BAU - T 20; 27 ABQ Y D 8; 32 ACG Y Q 1; 28 BOC - I 4; 29 BOD - I 15; 31 ARH - D 8; 34 CZK Y Q 1;
35 ABV - I 6; 36 BFE - T 9; 37 ANH - T 32; 39 ABP - T 44; 38 ABO - I 4; 404 - - G 11; 1 GFA M I 11; 7 AQB M C 11; 3 AQE M $ 8; 0 AEI M C 11;
4 AED M $ 8; 5 HDZ M T 1; 0 AEJ M C 11; 6 AEF M $ 8; 2412 IOV - D 8; 2413 IPN - C 11; 2415 IQR - $ 8; 2416 IQS - T 1; 2414 IQJ - I 11; 55 ADC - C 11;
56 ADX - $ 8; 64 ART - C 11; 65 ACY - $ 8; 66 ARY - C 11; 67 ADG - $ 8; 2436 ADB - C 11; 2411 IOT - $ 8; 2417 IQV - $ 8; 2418 IQW - $ 8; 2424 ISX - $ 8;
2419 IQY - D 8; 2420 IQZ - C 11; 2421 IRA - $ 8; 2422 IRB - $ 8; 2425 ITV - I 11; 2423 IRC - T 1; 385 GEZ - C 11; 386 FZF - $ 8; 72 ATD - C 11; 126 FLO - $ 8;
73 AFZ - $ 8; 74 ADE - C 11; 75 AGF - $ 8; 76 AGG - $ 8; 77 AGH - $ 8; 78 ADI - C 11; 2389 IRT Y L 10; 81 AMV - $ 8; 82 ANI - T 1; 83 AMA - $ 8;
84 AMB - $ 8; 85 ANJ - T 1; 86 AMC - $ 8; 87 BOO - T 1; 88 AMD - $ 8; 1334 GTZ - $ 8; 89 ALX - $ 8; 90 AGI - $ 8; 93 BMA - $ 8; 2390 IUA Y $ 8;
2040 IKO - $ 8; 208 AMU - $ 8; 2041 IKP - $ 8; 209 AMW - $ 8; 96 ATY Y L 10; 2441 - - G 4; 1 ATC M $ 4; 2 ASI M T 1; 97 BYF - $ 8; 103 BNC - T 1;
1311 GTQ - T 1; 68 IGK - T 1; 2319 IFV - T 1; 109 ATE - $ 8; 106 DYD - $ 4; 1433 GZA - I 3; 1434 GZB - T 1; 112 ATR Y $ 8; 973 - - G 4; 1 BWU M T 3;
2 BWV M T 15; 3 DYE M T 1; 113 ASS - I 2; 114 ASH - I 3; 115 BOS - T 1; 116 ASN - I 3; 120 DYA Y Q 1; 117 BWZ - I 3; 118 BXA - I 2; 121 AWZ - $ 8;
122 AHX - T 1; 124 APA - D 8; 123 APB - I 2; 125 APC - $ 8; 262 ABM - T 30; 580 ABN - T 15; 581 BBL - T 30; 265 BNG - D 8; 250 GFF - X 1; 266 BOM - Q 1;
267 BOM - q 1; 268 BXT - D 8; 269 BXU - D 8; 270 DIL - $ 8; 809 FLR - $ 8; 810 FLS - $ 8; 808 FLT - $ 8; 271 BNI - $ 8; 272 BYH - $ 8; 273 BYG - $ 8;
146 BLB - L 10; 147 BLC - L 10; 985 BLL - T 1; 148 BYI - $ 8; 149 AMJ - $ 8; 1227 GUB - T 1; 151 DGF - L 10; 152 DGG - L 10; 986 DGI - T 1; 153 ALD - $ 8;
154 AMM - $ 8; 1229 GUC - T 1; 156 FZH - C 11; 158 AFA - C 11; 159 GLG - C 11; 160 AFN - C 11; 1583 IGC - C 11; 388 FZI - C 11; 389 FZJ - C 11; 390 FZK - C 11;
387 FZL - L 10; 163 AWX - L 10; 164 AWY - L 10; 166 FZM - C 11; 165 FZN - C 11; 2043 IGD - C 11; 168 FZO - C 11; 383 FZP - $ 8; 391 FZQ - $ 8; 2216 IOH - $ 8;
2217 IOI - $ 8; 167 BAV - L 10; 170 FZS Y Q 1; 2427 IRI - Q 1; 2449 IRI - q 1; 174 AWG - $ 8; 169 BQV - $ 8; 175 BRA - $ 8; 179 BLT Y Q 1; 180 BLU - $ 8;
182 BLV Y Q 1; 183 BLW - $ 8; 185 AQH Y Q 1; 186 AUZ - $ 8; 970 FGA - $ 8; 187 BYB - $ 8; 188 BYC - T 1; 189 BYD - $ 8; 190 AWK - $ 8; 2006 IFW - $ 8;
191 AWH - $ 8; 192 AWJ - C 11; 194 BLX Y Q 1; 195 AFS - $ 8; 196 AKA - $ 8; 197 GCG - $ 8; 198 AKB - $ 8; 200 AGZ - $ 8; 2465 IRR - $ 8; 448 - - G 3;
1 CZC M T 36; 2 CZD M $ 8; 447 - - G 6; 1 CZC M T 36; 2 CZD M $ 8; 2066 CZD - $ 8; 847 - - G 5; 1 CZE M T 36; 3 CZF M $ 8; 846 - - G 4;
1 CZE M T 36; 4 DHU M T 1; 2 CZF M $ 8; 563 CZF - $ 8; 543 CZF - $ 8; 496 CZF - $ 8; 206 BLY - C 11; 207 AWI - $ 8; 210 ANC - $ 8; 211 BWW - $ 8;
574 - - G 7; 2 ARC M T 76; 3 GZG M T 22; 6 AMP M $ 8; 4 HEA M I 11; 5 HEN M I 9; 1304 GTY - $ 8; 2428 IRN - $ 8; 2430 - - G 5; 3 IRO M T 2;
4 IRQ M I 4; 5 IRP M I 6; 216 BYE - $ 8; 462 - - G 3; 1 BMI M T 36; 3 BMK M $ 8; 219 BWX - $ 3; 218 BWY - $ 6; 220 ATS - $ 4; 221 BMM - $ 5;
222 BXE - $ 4; 955 DTL - $ 5; 2037 IKM - L 14; 2109 - - G 3; 1 ILV M $ 8; 2 ILT M $ 8; 3 ILU M T 1; 223 AWP - $ 5; 224 AMI - T 1; 107 DTV - $ 8;
128 FLP - $ 8; 226 AJL - C 11; 2008 IFP - q 1; 2020 IFP - Q 1; 1336 GUW - q 1; 1335 GUW - Q 1; 176 GUX - q 1; 177 GUX - Q 1; 1338 GUY - q 1; 1337 GUY - Q 1;
826 FZW - x 1; 827 FZX - x 1; 828 FZY - x 1; 131 FZZ - $ 8; 157 GAA - $ 8; 261 GAB - $ 8; 264 GAC - $ 8; 284 GAD - $ 8; 372 GAK - $ 8; 274 ADQ - T 54;
2128 AIC - T 5; 381 GAM - I 2; 393 GWN - I 1; 278 AVO - T 38; 382 EBN - I 11; 279 AVY - T 38; 280 AVY - T 38; 281 AJP - T 27; 282 AJX - T 3; 283 APD - T 4;
529 BWE - Q 1; 285 GAN - $ 8; 286 GAO - $ 8; 2038 IIL - $ 8; 2039 IGE - $ 8; 288 GAP - $ 8; 289 GAQ - $ 8; 593 GAR - $ 8; 594 GAS - $ 8; 291 BXL - $ 8;
292 BXN - T 1; 293 BXM - $ 8; 294 BXO - T 1; 296 BXQ - L 10; 297 BXR - L 10; 304 AVH - $ 8; 307 BVW - $ 8; 310 AVJ - $ 8; 311 AMR - T 1; 2044 IFY - $ 8;
317 BLA - $ 8; 320 ADL - $ 8; 323 ADN - $ 8; 326 ADO - $ 8; 329 ADT - $ 8; 332 AGL - $ 8; 335 ACO - $ 8; 338 AVU - $ 8; 341 AVT - $ 8; 342 AMO - T 1;
345 AVS - $ 8; 348 AML - $ 8; 349 BXV - L 10; 350 BXW - L 10; 357 GUF - $ 8; 1232 GTB - $ 8; 1235 BMX - $ 8; 360 BXX - $ 8; 363 FGB - L 10; 376 FGC - L 10;
1236 GTU - L 10; 1237 GTV - L 10; 1239 GTW - $ 8; 1240 GTX - $ 8; 227 GAU - T 36; 2129 GAV - T 5; 228 GAW - T 1; 229 GAX - I 1; 2085 ILK - T 2; 2088 ILQ - T 4;
2091 ILN - T 6; 230 GTR - $ 8; 1339 GAY - $ 8; 233 GAZ - T 36; 2135 GBA - T 5; 234 GBB - T 1; 235 GBD - I 1; 2086 ILL - T 2; 2089 ILR - T 4; 2092 ILO - T 6;
236 GTS - $ 8; 1340 GBE - $ 8; 239 GBF - T 36; 2141 GBG - T 5; 240 GBH - T 1; 241 GBI - I 1; 2087 ILM - T 2; 2090 ILS - T 4; 2093 ILP - T 6; 242 GTT - $ 8;
1341 GBJ - $ 8; 1342 GTC - $ 8; 1343 GTD - $ 8; 1344 GTE - $ 8; 365 ATF - $ 8; 366 ATI - $ 8; 367 AVN - $ 8; 368 BWR - T 1; 369 AVQ - $ 8; 1345 GTO - $ 8;
370 GSZ - $ 8; 1346 GTP - $ 8; 371 GTA - $ 8; 373 ALA - Q 1; 377 DYF - I 3; 249 GFB - T 10; 995 BLI - I 4; 996 BLJ - I 15; 993 AWB - T 10; 994 ACR - T 25;
410 XXA - G 4; 1 - M T 30; 2 - M T 30; 3 - M $ 8; 4 - M C 11; 840 XXA - G 3; 1 - M T 40; 2 - M T 40; 3 - M $ 8; 841 XXA - G 3;
1 - M T 40; 2 - M $ 8; 3 - M C 11; 842 XXA - G 2; 1 - M T 40; 2 - M $ 8; 2007 XXA - G 2; 1 - M T 40; 2 - M $ 8; 1398 XXA - G 3;
1 - M T 250; 2 - M $ 8; 3 - M C 11; 540 XXA - G 3; 1 - M T 40; 2 - M $ 8; 3 - M T 1; 974 XXA - G 2; 1 - M T 3; 2 - M T 30;
541 XXA - M 1; 553 XXA - M 1; 926 XXA - M 1; 1393 XXA - M 1; 2125 XXA - G 3; 1 - M $ 14; 2 - M $ 14; 3 - M T 1; 760 XXT - W 99; 710 AAQ - T 250;
711 ACT Y T 38; 712 GGX Y I 11; 713 AEC - T 38; 714 AEC - T 38; 715 BCW - T 27; 716 BCX - T 3; 717 BCY - I 4; 718 BOG - I 4; 719 BOF - I 15; 720 AEE - T 44;
721 AEG - T 38; 722 AEG - T 38; 723 BCS - T 27; 724 BCT - T 3; 725 BCZ - T 4; 726 AEH - T 44; 727 ABY - T 15; 728 ABZ - T 38; 729 AKT - D 8; 730 AKU - D 8;
731 ADF - $ 12; 732 ACB - $ 12; 733 ACC - $ 8; 734 ACD - $ 12; 735 AKW - $ 12; 736 ACE - C 14; 737 AKX - $ 12; 738 AKY - C 14; 739 ACF - C 14; 0 - E - 0;
600 XPS - G 6; 1 GKP M T 1; 2 GGB M I 11; 3 GGD M $ 12; 4 GGE M $ 12; 5 GGF M T 1; 6 GGC M T 38; 1220 XBK - W 99; 711 FUN - $ 12; 712 FUO - $ 12;
713 FUP - $ 12; 1173 IRM - $ 12; 1171 IRK - $ 12; 1167 IPE - $ 12; 714 FUQ - $ 12; 715 FUR - $ 12; 716 FUS - $ 12; 717 FUT - $ 12; 718 FUU - $ 12; 719 FUV - $ 12;
720 FUW - $ 12; 721 FUX - $ 12; 722 FUY - $ 12; 723 FUZ - $ 12; 724 FVA - $ 12; 725 FVB - $ 12; 1168 IQX - $ 12; 1172 IRL - $ 12; 1170 IRJ - $ 12; 726 FVC - $ 12;
727 FVD - $ 12; 728 FVE - $ 12; 729 FVF - $ 12; 730 FVG - $ 12; 731 FVH - $ 12; 735 FVL - $ 12; 1169 IRD - $ 12; 736 FVM - $ 12; 737 FVN - $ 12; 739 FVP - $ 12;
740 FVQ - $ 12; 741 FVR - $ 12; 743 FVT - $ 12; 744 FVU - $ 12; 745 FVV - $ 12; 747 FVX - $ 12; 748 FVY - $ 12; 749 FVZ - $ 12; 1105 FWI - $ 12; 1106 FWJ - $ 12;
1107 FWK - $ 12; 1108 FWL - $ 12; 1109 FWM - $ 12; 1110 FWN - $ 12; 1114 FWZ - $ 12; 1115 FYA - $ 12; 1116 FYB - $ 12; 1117 FYC - $ 12; 1118 FYD - $ 12; 1119 FYE - $ 12;
1120 FYF - $ 12; 1121 FYG - $ 12; 1122 FYH - $ 12; 1123 FYI - $ 12; 1124 FYJ - $ 12; 1125 FYK - $ 12; 1126 FYL - $ 12; 1127 FYM - $ 12; 1128 FYN - $ 12; 1129 FYO - $ 12;
1130 FYP - $ 12; 1132 FYS - $ 12; 1133 FYT - $ 12; 1134 FYU - $ 12; 1135 FYV - T 1; 1136 FYW - Q 1; 1167 FYW - q 1; 1137 FYX - $ 12; 1138 FYY - $ 12; 1139 FYZ - $ 12;
1140 GBN - Q 1; 1141 GBN - q 1; 1142 GBO - I 3; 1143 GBP - I 9; 1144 GBQ - I 11; 1145 GBR - I 11; 1146 GBS - $ 12; 1147 GBT - $ 12; 1148 GBU - Q 1; 1150 GBV - $ 12;
1151 GBW - Q 1; 1153 GBX - Q 1; 1155 GBY - Q 1; 1157 GBZ - $ 12; 1158 GCA - Q 1; 1160 GCB - $ 1; 1161 GCC - Q 1; 1163 GCD - $ 12; 1164 GCE - Q 1; 1166 GCF - $ 12;
0 - E - 0; 764 XBL - W 99; 711 FRQ - $ 12; 712 FSC - $ 12; 713 FSK - $ 12; 714 FSN - q 1; 715 FSN - Q 1; 716 FSQ - $ 12; 717 FSR - $ 12; 718 FSV - $ 12;
719 GKY - $ 12; 720 GKZ - $ 12; 721 GLA - $ 12; 722 GLB - $ 12; 734 GUD - $ 12; 727 FTE - $ 12; 728 FTI - $ 12; 735 GUE - $ 12; 729 FTF - $ 12; 736 GUG - $ 12;
730 FTG - q 1; 731 FTG - Q 1; 732 FST - $ 12; 733 FSU - $ 12; 737 GUH - I 7; 738 GUI - $ 12; 739 GUJ - $ 12; 740 GUK - $ 12; 741 GUL - $ 12; 742 GUM - $ 12;
743 GUN - $ 12; 744 GUO - $ 12; 0 - E - 0; 755 XXB - W 99; 710 CXI Y T 38; 711 CXI - T 38; 712 CXJ Y T 27; 713 CXK Y T 3; 714 CXL Y T 4; 715 CXM Y D 8;
716 DAF Y I 2; 717 CXP Y $ 8; 743 CXQ - $ 8; 720 CXU - $ 8; 721 CXV - $ 8; 722 CXW - $ 8; 723 CXY - $ 8; 724 CYE - $ 8; 725 CXZ - $ 8; 726 CYD - $ 8;
727 CYA - $ 8; 728 CXR - $ 8; 729 CYG - $ 8; 730 DAD - $ 8; 731 CYB - $ 8; 732 CXS - $ 8; 733 CYH - $ 8; 734 GKT - $ 8; 735 CYC - $ 8; 736 CYI - $ 8;
737 CYF - $ 8; 738 CYJ - $ 8; 740 CYL Y L 10; 0 - E - 0; 9998 XXW - a 0; 1010 CEY - M 1; 758 - - W 99; 710 CEZ Y T 20; 742 DAI Y T 1; 741 CFB Y T 1;
717 DTG Y I 3; 720 CNS Y I 3; 721 CNT Y I 4; 711 CNU Y $ 6; 733 CFC Y T 4; 734 CVN Y T 240; 740 CFA Y $ 5; 0 - E - 0; 1011 CFD - M 1; 449 - - G 6;
2 CFE M T 1; 3 CJO M T 40; 4 CFG M T 4; 5 CVO M T 240; 6 CFF M $ 5; 1012 CFH - M 1; 450 - - G 6; 2 CFI M T 1; 3 CJT M T 40; 4 CFK M T 4;
5 CVP M T 240; 6 CFJ M $ 5; 1013 CFL - M 1; 548 - - G 7; 1 CFM M T 20; 2 CFN M T 20; 3 CFO M T 1; 4 CJU M T 40; 5 CFQ M T 4; 6 CVQ M T 240;
7 CFP M $ 5; 1015 DTI - $ 3; 86 DTH - $ 5; 1014 CFR - M 1; 452 - - G 9; 2 CFS M T 1; 3 CKQ M T 40; 4 GGK M I 3; 5 CIJ M T 4; 6 CVR M T 240;
7 CFT M $ 5; 9998 - E - 0; 759 XBJ - W 99; 710 FHE Y T 76; 711 FHF Y T 76; 712 FHG - T 38; 713 FHQ - T 38; 714 FHR - T 30; 715 FHT - T 15; 716 FHU - T 30;
717 FHH Y T 2; 718 FHI Y T 1; 719 FHJ Y $ 8; 0 - E - 0; 771 XFE - W 99; 710 GCJ - T 38; 711 GCJ - T 38; 712 GCK - T 27; 713 GCL - T 3; 714 GCM - T 4;
715 GCN - T 20; 716 GCO Y $ 8; 717 GCP Y $ 8; 718 GCQ Y $ 8; 719 - - G 2; 1 GFX M I 2; 2 GCW M $ 6; 720 - - G 3; 1 GFY M I 2; 2 GCX M D 8;
3 GCY M D 8; 721 - - G 2; 1 GDF M D 8; 2 GDG M D 8; 0 - E - 0; 770 XFB - W 99; 1110 GER - I 2; 723 GDH - I 9; 730 GDJ - Y 1; 725 GDK - X 1;
712 GDM - T 30; 713 GDN - T 15; 714 GDO - T 30; 1100 GDP - T 38; 1101 GDP - T 38; 1102 GDQ - T 27; 1103 GDR - T 3; 1104 GDS - T 4; 1105 GDT - T 20; 715 GDU - D 8;
716 GDV - D 8; 1109 GKU Y Q 1; 717 GDW - $ 8; 718 GDX - $ 8; 719 GDY - $ 8; 720 GDZ - $ 8; 721 GEA - $ 8; 722 GEB - $ 8; 1107 - - G 2; 1 GFZ M I 2;
2 GEC M $ 6; 1108 - - G 3; 1 GGA M I 2; 2 GED M D 8; 3 GEE M D 8; 0 - E - 0; 773 XFC - W 99; 1107 GET Y I 2; 741 GEF Y T 30; 711 GEG Y T 15;
712 GEH - T 30; 735 GEI - X 1; 713 GEJ - D 8; 733 GEK - y 1; 747 - - G 2; 1 GEL M D 8; 2 GEM M D 8; 745 - - G 4; 2 GEN M D 8; 4 GFR M U 1;
3 GEO M D 8; 0 - E - 0; 777 XFD - W 99; 710 GME Y I 2; 711 GEP Y D 8; 712 GEQ Y D 8; 713 GKQ - I 2; 714 GES - I 2; 715 - - G 5; 1 GKR M I 2;
2 GEU M D 8; 3 GEV M D 8; 4 GEW M T 2; 5 GEY M I 3; 0 - E - 0; 2084 XFQ - W 2; 711 INM Y I 2; 712 INF Y I 2; 713 ING Y D 8; 714 INH - D 8;
715 INI - T 1; 716 INJ - I 2; 717 - - G 2; 1 INK M D 8; 2 INL M D 8; 0 - E - 0; 769 XFS - W 99; 719 GVA - I 4; 721 GVB - $ 8; 723 GVD - $ 8;
710 GVF Y T 30; 712 GVG - T 15; 713 GVH - T 30; 714 GVI - D 8; 720 GVJ - T 1; 715 GVK - D 8; 718 GVL - I 3; 725 GVO - T 30; 726 GVP - T 15; 737 GVQ - T 30;
729 GVS - T 30; 727 GVT - D 8; 2003 IGH - D 8; 2004 IGI - I 4; 2005 IGJ - Q 1; 2021 IGJ - q 1; 0 - E - 0; 2433 XPL - W 99; 716 IRX M D 8; 711 IRH M C 11;
723 IRY M $ 8; 713 IRZ M $ 8; 714 ISA M Q 1; 718 ISA M q 1; 715 IQT M I 11; 0 - E - 0; 2435 XPY - W 99; 717 ITW M D 8; 711 ISB M C 11; 712 IRV M $ 8;
713 ITX M Q 1; 718 ITX M q 1; 714 ITY M Q 1; 723 ITY M q 1; 715 ITZ M Q 1; 716 ITZ M q 1; 720 IRU M I 11; 0 - E - 0;
"""

END_FIELD = 9999


def parse(text):
    records = []
    for item in text.replace("\n", " ").split(";"):
        item = item.strip()
        if not item:
            continue
        field, tag, role, kind, length = item.split()
        records.append((int(field), "" if tag == "-" else tag,
                        " " if role == "-" else role,
                        " " if kind == "-" else kind, int(length)))
    return records


def encode(records):
    out = bytearray()
    for field, tag, role, kind, length in records:
        if tag and (len(tag) != 3 or not tag.isupper()):
            raise ValueError(f"bad tag {tag!r} on field {field}")
        out += struct.pack("<hB3sccH", field, len(tag),
                           (tag or "   ").encode("ascii"),
                           role.encode("ascii"), kind.encode("ascii"), length)
    out += struct.pack("<h8x", END_FIELD)
    return bytes(out)


def main():
    target = sys.argv[1] if len(sys.argv) > 1 else "resources/core/express.bin"
    records = parse(RECORDS)
    data = encode(records)
    with open(target, "wb") as f:
        f.write(data)
    tagged = sum(1 for r in records if r[1])
    print(f"{target}: {len(records) + 1} records, {len(data)} bytes, "
          f"{tagged} with a tag")


if __name__ == "__main__":
    main()
