#!/usr/bin/python3
"""Writes assets/ZZZ/data/list.xml, the word lists of the combination screen.

Each list is written as lines of entries. Entries are separated by " , "; a line
ends with " ," and the next one starts with a single space, so after XML
attribute-value normalisation (the line break becomes the separator's last space)
the first entry of every line but the first keeps exactly one leading space.
Those entries are shown with the space and differ from the same word without it.

Run from anywhere: /usr/bin/python3 tools/make_word_lists.py
"""

from pathlib import Path
from xml.sax.saxutils import escape

SEPARATOR = " , "
OUTPUT = Path(__file__).resolve().parent.parent / "assets" / "ZZZ" / "data" / "list.xml"

# Words shared by both lists of a language: concrete subjects that also make good themes.
FR_VEHICLES = ["vélo", "train", "bateau", "sous-marin", "avion", "hélicoptère", "fusée",
               "montgolfière", "tracteur"]
FR_BUILDINGS = ["phare", "pyramide", "hôpital", "école", "prison", "musée", "cirque",
                "cabane", "igloo", "gratte-ciel"]
FR_TRADES = ["chevalier", "astronaute", "pompier", "détective", "cuisinier", "magicien",
             "espion", "explorateur", "pêcheur", "bûcheron", "clown"]
FR_WEAPONS = ["épée", "arc", "bouclier", "hache", "canon", "pistolet", "catapulte",
              "lance-pierre", "sabre"]
FR_SPORTS = ["football", "tennis", "boxe", "judo", "ski", "surf", "natation", "escrime",
             "karaté", "escalade"]
FR_LANDSCAPES = ["montagne", "volcan", "désert", "plage", "île", "océan", "rivière",
                 "cascade", "jungle", "glacier"]
FR_SKY = ["lune", "soleil", "étoile", "planète", "comète", "galaxie", "nuage", "arc-en-ciel",
          "météorite", "trou noir"]
FR_BODY = ["main", "pied", "nez", "bouche", "oreille", "dent", "squelette", "crâne",
           "moustache"]

FR_WORD1 = [
    # animals
    ["chat", "chien", "cheval", "loup", "renard", "ours", "lapin", "souris", "hibou",
     "corbeau", "pingouin", "baleine", "requin", "pieuvre", "tortue", "serpent", "crocodile",
     "grenouille", "araignée", "abeille", "papillon", "escargot", "éléphant", "lion",
     "dinosaure"],
    # objects, clothes and rooms
    ["chapeau", "parapluie", "horloge", "miroir", "bougie", "clé", "valise", "boîte",
     "poupée", "marionnette", "boussole", "lampe", "lunettes", "ballon", "chaussette", "botte",
     "écharpe", "manteau", "pyjama", "t-shirt", "couronne", "bague", "cuisine", "salon",
     "grenier", "cave", "salle de bal", "baignoire"],
    # food, regions of the world and their folklore
    ["pomme", "banane", "fraise", "citron", "carotte", "champignon", "fromage", "gâteau",
     "chocolat", "bonbon", "crêpe", "pizza", "soupe", "frites", "glace", "miel", "croissant",
     "huître", "far west", "cowboy", "égypte", "momie", "japon", "ninja", "transylvanie",
     "vampire", "pôle nord", "lutin", "tibet", "yéti", "scandinavie", "viking", "orient",
     "génie", "loup-garou"],
    ["voiture"] + FR_VEHICLES + ["château"] + FR_BUILDINGS,
    ["pirate"] + FR_TRADES + FR_WEAPONS + FR_SPORTS,
    ["forêt"] + FR_LANDSCAPES + FR_SKY + ["cerveau"] + FR_BODY,
]

FR_WORD2 = [
    # feelings
    ["amour", "haine", "colère", "peur", "joie", "tristesse", "jalousie", "espoir",
     "nostalgie", "solitude", "courage", "folie"],
    # materials and elements
    ["feu", "eau", "terre", "air", "vent", "bois", "pierre", "fer", "or", "verre", "sable",
     "cristal"],
    # colours
    ["rouge", "bleu", "vert", "jaune", "noir", "blanc", "rose", "violet", "gris", "orange",
     "doré"],
    # mythology
    ["dragon", "licorne", "sirène", "cyclope", "centaure", "minotaure", "phénix", "titan",
     "oracle", "labyrinthe", "dieux", "hydre"],
    # society and politics, ages of life
    ["révolution", "guerre", "paix", "liberté", "justice", "démocratie", "élection", "empire",
     "rébellion", "argent", "pouvoir", "enfance", "bébé", "adolescence", "mariage",
     "vieillesse", "naissance", "retraite", "anniversaire", "grand-mère", "centenaire"],
    # technology and science
    ["robot", "ordinateur", "internet", "téléphone", "laser", "hologramme", "électricité",
     "cyborg", "drone", "clonage", "radar", "atome", "chimie", "physique", "génétique",
     "microscope", "évolution", "gravité", "magnétisme", "astronomie", "fossile",
     "expérience"],
    # arts, music and senses
    ["peinture", "sculpture", "danse", "poésie", "cinéma", "photographie", "architecture",
     "théâtre", "mode", "calligraphie", "rock", "jazz", "rap", "piano", "guitare", "violon",
     "batterie", "flûte", "tambour", "orchestre", "chorale", "vue", "toucher", "goût",
     "odorat", "mosaïque", "ouïe", "silence", "lumière", "origami"],
    # actions, death and illness
    ["voyage", "fuite", "poursuite", "combat", "rêve", "chute", "disparition", "vengeance",
     "trahison", "sauvetage", "enquête", "mort", "fantôme", "cimetière", "maladie", "virus",
     "épidémie", "grippe", "poison", "tombeau", "fièvre", "zombie", "peste"],
    ["cerveau"] + FR_BODY + FR_SKY + ["forêt"] + FR_LANDSCAPES,
    ["château"] + FR_BUILDINGS + ["voiture"] + FR_VEHICLES + ["pirate"] + FR_TRADES
    + FR_WEAPONS + FR_SPORTS,
]

EN_VEHICLES = ["bicycle", "train", "boat", "submarine", "plane", "helicopter", "rocket",
               "airship", "tractor"]
EN_BUILDINGS = ["lighthouse", "pyramid", "hospital", "school", "prison", "museum", "circus",
                "treehouse", "igloo", "skyscraper"]
EN_TRADES = ["pirate", "knight", "astronaut", "firefighter", "detective", "chef", "magician",
             "spy", "explorer", "fisherman", "lumberjack", "clown"]
EN_WEAPONS = ["sword", "bow", "shield", "axe", "cannon", "gun", "catapult", "slingshot"]
EN_SPORTS = ["football", "tennis", "boxing", "judo", "skiing", "surfing", "swimming",
             "fencing", "karate", "climbing"]
EN_LANDSCAPES = ["mountain", "volcano", "desert", "beach", "island", "ocean", "river",
                 "waterfall", "jungle"]
EN_SKY = ["moon", "sun", "star", "planet", "comet", "galaxy", "cloud", "rainbow", "meteorite",
          "black hole"]
EN_BODY = ["hand", "foot", "nose", "mouth", "ear", "tooth", "skeleton", "skull"]

EN_WORD1 = [
    # animals
    ["cat", "dog", "horse", "wolf", "fox", "bear", "rabbit", "mouse", "owl", "crow", "penguin",
     "whale", "shark", "octopus", "turtle", "snake", "crocodile", "frog", "spider", "bee",
     "butterfly", "snail", "elephant", "lion", "dinosaur", "monkey", "jellyfish"],
    # objects, clothes and rooms
    ["hat", "umbrella", "clock", "mirror", "candle", "key", "suitcase", "telescope", "doll",
     "puppet", "compass", "glasses", "balloon", "sock", "boot", "scarf", "coat", "pyjamas",
     "t-shirt", "crown", "ring", "lamp", "teapot", "backpack", "kitchen", "living room",
     "attic", "cellar", "bathroom", "ballroom"],
    # food, regions of the world and their folklore
    ["apple", "banana", "strawberry", "lemon", "carrot", "mushroom", "cheese", "cake",
     "chocolate", "pancake", "pizza", "soup", "cup of tea", "ice cream", "honey", "doughnut",
     "popcorn", "sushi", "hamburger", "wild west", "cowboy", "egypt", "mummy", "japan",
     "ninja", "transylvania", "vampire", "north pole", "elf", "tibet", "yeti", "scandinavia",
     "viking", "arabia", "genie", "ireland", "leprechaun"],
    ["car"] + EN_VEHICLES + ["castle"] + EN_BUILDINGS + EN_TRADES + EN_WEAPONS,
    ["forest"] + EN_LANDSCAPES + EN_SKY + EN_SPORTS + ["brain"] + EN_BODY,
]

EN_WORD2 = [
    # feelings
    ["love", "hate", "anger", "fear", "joy", "sadness", "jealousy", "hope", "nostalgia",
     "loneliness", "courage", "madness"],
    # materials and elements, colours
    ["fire", "water", "earth", "air", "wind", "wood", "stone", "iron", "gold", "glass", "sand",
     "crystal", "red", "blue", "green", "yellow", "black", "white", "pink", "purple", "grey",
     "orange", "silver"],
    # mythology
    ["dragon", "unicorn", "mermaid", "cyclops", "centaur", "minotaur", "phoenix", "titan",
     "oracle", "labyrinth", "gods", "hydra"],
    # society and politics, ages of life
    ["revolution", "war", "peace", "freedom", "justice", "democracy", "election", "empire",
     "rebellion", "money", "power", "equality", "childhood", "baby", "adolescence", "adulthood",
     "old age", "birth", "retirement", "birthday", "grandmother", "wedding"],
    # technology and science
    ["robot", "computer", "internet", "smartphone", "laser", "hologram", "electricity",
     "cyborg", "drone", "cloning", "radar", "satellite", "atom", "chemistry", "physics",
     "genetics", "microscope", "evolution", "gravity", "magnetism", "astronomy", "fossil",
     "experiment", "intelligence"],
    # arts, music and senses
    ["painting", "sculpture", "dance", "poetry", "cinema", "photography", "architecture",
     "theatre", "fashion", "calligraphy", "graffiti", "rock", "jazz", "rap", "piano", "guitar",
     "violin", "drums", "flute", "trumpet", "orchestra", "choir", "hip-hop", "sight", "touch",
     "taste", "smell", "hearing", "mosaic", "origami", "silence", "light"],
    # actions, death and illness
    ["journey", "escape", "chase", "fight", "dream", "fall", "vanishing", "revenge",
     "betrayal", "rescue", "quest", "death", "ghost", "graveyard", "disease", "virus",
     "epidemic", "flu", "poison", "tomb", "fever", "zombie"],
    ["brain"] + EN_BODY + EN_SKY + ["forest"] + EN_LANDSCAPES + EN_SPORTS,
    ["castle"] + EN_BUILDINGS + ["car"] + EN_VEHICLES + EN_TRADES + EN_WEAPONS,
]

# The same sixteen kinds of creative work, position by position.
FR_MEDIA = ["jeu vidéo", "film", "bande dessinée", "série TV", "roman", "nouvelle", "poème",
            "chanson", "théâtre", "jeu de société", "opéra", "dessin animé", "court métrage",
            "livre d'images", "conte", "marionnettes"]
EN_MEDIA = ["video game", "film", "comic book", "TV series", "novel", "short story", "poem",
            "song", "stage play", "board game", "opera", "cartoon", "short film",
            "picture book", "fairy tale", "puppet theatre"]

LANGUAGES = [("fr", FR_WORD1, FR_WORD2, FR_MEDIA), ("en", EN_WORD1, EN_WORD2, EN_MEDIA)]


def attribute_value(lines):
    """The attribute text: entries joined by the separator, one line each."""
    text = (SEPARATOR.rstrip() + "\n ").join(SEPARATOR.join(line) for line in lines)
    return escape(text, {'"': "&quot;"})


def language_element(code, word1, word2, media):
    indent = " " * 8
    return (f'    <{code} word1="{attribute_value(word1)}"\n'
            f'{indent}word2="{attribute_value(word2)}"\n'
            f'{indent}media="{attribute_value([media])}"/>\n')


def converted_entries(lines):
    """The entries as the converted list holds them: continuation lines start with a space."""
    return [(" " if n and i == 0 else "") + entry
            for n, line in enumerate(lines) for i, entry in enumerate(line)]


def summary(code, word1, word2, media):
    one, two = converted_entries(word1), converted_entries(word2)
    spaced = {e.strip() for e in one + two if e.startswith(" ")}
    pairs = spaced & set(one + two)
    return (f"{code}: word1 {len(one)} ({len(set(one))} distinct, "
            f"{sum(e.startswith(' ') for e in one)} spaced), word2 {len(two)} "
            f"({len(set(two))} distinct, {sum(e.startswith(' ') for e in two)} spaced), "
            f"media {len(media)}, in both {len(set(one) & set(two))}, "
            f"with and without space {len(pairs)}, "
            f"longest word {max(len(e.strip()) for e in one + two)}, "
            f"longest media {max(len(m) for m in media)}")


def main():
    body = "".join(language_element(*language) for language in LANGUAGES)
    OUTPUT.write_text(f'<?xml version="1.0" encoding="UTF-8"?>\n<DATA>\n{body}</DATA>\n',
                      encoding="utf-8")
    for language in LANGUAGES:
        print(summary(*language))


if __name__ == "__main__":
    main()
