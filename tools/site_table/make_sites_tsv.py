#!/usr/bin/env python3
"""Writes data/sites.tsv, the one site table of the program, from the station list.

Run once by hand when the list changes:
    python3 tools/site_table/make_sites_tsv.py nexrad-stations.txt > data/sites.tsv

The place part of each caption is written here (the station list's names are short, upper-case
office names); the state and the position come from the station list. A site id is the ICAO id
of a NEXRAD row without its first letter.
"""
import sys

# Site ids in table order, each with the place of its caption. A value that starts with the id
# is a whole caption without a state.
PLACES = [
    ("aec", "Nome"), ("abc", "Bethel"), ("akc", "AKC - King Salmon"),
    ("ahg", "Anchorage/Kenai"), ("aih", "Middleton Island"), ("acg", "Sitka/Biorka Island"),
    ("apd", "Fairbanks/Pedro Dome"), ("gua", "GUA - Anderson AFB, Guam"),
    ("jua", "JUA - Puerto Rico/Virgin Islands"), ("atx", "Seattle/Tacoma"),
    ("otx", "Spokane"), ("pdt", "Pendleton"), ("rtx", "Portland"), ("max", "Medford"),
    ("bhx", "Eureka"), ("bbx", "Beale AFB"), ("dax", "Sacramento"), ("mux", "San Francisco"),
    ("rgx", "Reno"), ("lrx", "Elko"), ("cbx", "Boise"), ("msx", "Missoula"),
    ("tfx", "Great Falls"), ("sfx", "Pocatello/Idaho Falls"), ("mtx", "Salt Lake City"),
    ("icx", "Cedar City"), ("esx", "Las Vegas"), ("eyx", "Edwards AFB"),
    ("hnx", "San Joaquin Valley"), ("vbx", "Vandenberg AFB"), ("vtx", "Los Angeles"),
    ("sox", "Santa Ana Mountains"), ("nkx", "San Diego"), ("hwa", "Hawaii South Shore"),
    ("hkm", "Kamuela/Kohala"), ("hmo", "Molokai"), ("hki", "South Kauai"), ("yux", "Yuma"),
    ("emx", "Tucson"), ("iwa", "Phoenix"), ("fsx", "Flagstaff"), ("gjx", "Grand Junction"),
    ("riw", "Riverton"), ("blx", "Billings"), ("ggw", "Glasgow"), ("mbx", "Minot AFB"),
    ("bis", "Bismarck"), ("abr", "Aberdeen"), ("mvx", "Grand Forks"), ("udx", "Rapid City"),
    ("fsd", "Sioux Falls"), ("mpx", "Minneapolis/St. Paul"), ("dlh", "Duluth"),
    ("mqt", "Marquette"), ("grb", "Green Bay"), ("arx", "La Crosse"), ("dmx", "Des Moines"),
    ("oax", "Omaha"), ("uex", "Hastings"), ("lnx", "North Platte"), ("cys", "Cheyenne"),
    ("ftg", "Denver/Boulder"), ("pux", "Pueblo"), ("abx", "Albuquerque"),
    ("hdx", "Holloman AFB"), ("epz", "Santa Teresa/El Paso"), ("fdx", "Cannon AFB"),
    ("ama", "Amarillo"), ("lbb", "Lubbock"), ("maf", "Midland/Odessa"), ("sjt", "San Angelo"),
    ("dyx", "Dyess AFB"), ("fws", "Dallas/Ft. Worth"), ("grk", "GRK - Central Texas"),
    ("ewx", "Austin/San Antonio"), ("dfx", "Laughlin AFB"), ("crp", "Corpus Christi"),
    ("bro", "Brownsville"), ("hgx", "Houston/Galveston"), ("lch", "Lake Charles"),
    ("poe", "Fort Polk"), ("shv", "Shreveport"), ("fdr", "Altus AFB"),
    ("tlx", "Oklahoma City"), ("inx", "Tulsa"), ("vnx", "Vance AFB"), ("ddc", "Dodge City"),
    ("gld", "Goodland"), ("ict", "Wichita"), ("twx", "Topeka"),
    ("eax", "Kansas City/Pleasant Hill"), ("sgf", "Springfield"),
    ("srx", "Western Arkansas/Ft. Smith"), ("lzk", "Little Rock"),
    ("dvn", "Quad Cities/Davenport"), ("lot", "Chicago"), ("grr", "Grand Rapids"),
    ("apx", "Gaylord"), ("dtx", "Detroit"), ("cle", "Cleveland"), ("pbz", "Pittsburgh"),
    ("ccx", "State College"), ("buf", "Buffalo"), ("bgm", "Binghamton"),
    ("tyx", "Fort Drum/Montague"), ("enx", "Albany"), ("cxx", "Burlington"),
    ("gyx", "Portland"), ("cbw", "Houlton/Caribou"), ("box", "Boston"),
    ("okx", "New York City/Upton"), ("dix", "Philadelphia/Mt. Holly"), ("dox", "Dover AFB"),
    ("lwx", "Sterling/Washington DC"), ("iwx", "Northern Indiana"), ("ind", "Indianapolis"),
    ("ilx", "Central Illinois"), ("lsx", "St. Louis"), ("pah", "Paducah"),
    ("lvx", "Louisville"), ("hpx", "Fort Campbell"), ("ohx", "Nashville"),
    ("htx", "HTX - Northern Alabama"), ("nqa", "Memphis"), ("gwx", "Columbus AFB"),
    ("dgx", "Jackson/Brandon"), ("lix", "New Orleans/Baton Rouge"), ("mob", "Mobile"),
    ("evx", "EVX - Northwest Florida"), ("eox", "Fort Rucker"),
    ("mxx", "MXX - East Alabama"), ("bmx", "Birmingham"), ("ffc", "Atlanta"),
    ("jgx", "Robins AFB"), ("vax", "Moody AFB"), ("tlh", "Tallahassee"), ("tbw", "Tampa Bay"),
    ("byx", "Key West"), ("amx", "Miami"), ("mlb", "Melbourne"), ("jax", "Jacksonville"),
    ("clx", "Charleston"), ("cae", "Columbia"), ("gsp", "Greenville/Spartanburg"),
    ("mrx", "Knoxville/Tri-Cities"), ("jkl", "Jackson"), ("iln", "Cincinnati/Wilmington"),
    ("rlx", "Charleston"), ("fcx", "Roanoke/Blacksburg"), ("rax", "Raleigh/Durham"),
    ("akq", "Norfolk/Richmond"), ("mhx", "Morehead City"), ("ltx", "Wilmington"),
    ("mkx", "Milwaukee"), ("vwx", "Evansville"),
]


def read_stations(path):
    """NEXRAD rows by site id: (state, lat text, lon text)."""
    rows = {}
    with open(path, encoding="latin-1") as f:
        for line in f:
            if "NEXRAD" not in line or len(line) < 80 or not line[:8].strip().isdigit():
                continue
            icao = line[9:13].strip()
            # The county column can overflow into the next; the last five blank-separated
            # fields are always latitude, longitude, elevation, UTC offset and station type.
            tail = line[75:].split()
            rows[icao[1:].lower()] = (line[72:74].strip(), tail[-5], tail[-4])
    return rows


def main():
    stations = read_stations(sys.argv[1])
    out = ["# Radar sites: id, caption, latitude (deg N), longitude (deg E), WGS84.",
           "# Positions and states: NOAA NCEI station history \"nexrad-stations.txt\"",
           "# (public domain); see data/README.md. Made by tools/site_table/make_sites_tsv.py.",
           "id\tcaption\tlat\tlon"]
    for site, place in PLACES:
        state, lat, lon = stations[site]
        caption = place if place.startswith(site.upper() + " - ") else \
            f"{site.upper()} - {place}, {state}"
        if len(caption) > 36:
            sys.exit(f"caption too long: {caption}")
        out.append(f"{site}\t{caption}\t{float(lat):.6f}\t{float(lon):.6f}")
    if len({s for s, _ in PLACES}) != 155:
        sys.exit("the table must hold 155 distinct sites")
    sys.stdout.write("\n".join(out) + "\n")


if __name__ == "__main__":
    main()
